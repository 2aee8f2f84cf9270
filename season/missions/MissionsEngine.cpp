/*
 * Translates game events into mission progress. The constructor subscribes a handler for each
 * event and kind of progress, and a handler turns its event into a type, a count and a
 * description, which Progress posts back on the same bus as a HandleMissionProgressMessage. No
 * progress is stored here; whoever receives that message advances the slots. The handlers hold a
 * plain pointer to the engine, so Dispose has to run before the engine is destroyed.
 */
#include "season/missions/MissionsEngine.h"

#include <utility>

#include "store/ads/WatchedInterstitialAdEventMessage.h"
#include "store/ads/WatchedRewardedAdEventMessage.h"
#include "season/events/CollectPuckPiecesEventMessage.h"
#include "season/events/CollectStrikerPiecesEventMessage.h"
#include "season/events/EquipPuckEventMessage.h"
#include "season/events/EquipStrikerEventMessage.h"
#include "season/events/LevelUpEventMessage.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/PlayLuckyShotEventMessage.h"
#include "season/events/PotAndCoverQueenEventMessage.h"
#include "season/events/PotPuckEventMessage.h"
#include "season/events/SpendCoinsEventMessage.h"
#include "season/events/SpendGemsEvenMessage.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/missions/HandleMissionProgressMessage.h"
#include "season/missions/MissionKeys.h"

namespace carrom {

// Subscribes and records the matching undo step, so a subscription made through here needs no code
// of its own in Dispose.
template <class TMessage>
void MissionsEngine::Listen(std::function<void(const TMessage&)> handler) {
    auto token = _eventBus->Subscribe<TMessage>(std::move(handler));
    // The closure shares ownership of the bus, so the bus is still there when the undo step runs.
    _unsubscribes.push_back([bus = _eventBus, token] { bus->Unsubscribe<TMessage>(token); });
}

// The same for handlers that ignore the message; the lambda's parameter list selects the overload.
template <class TMessage>
void MissionsEngine::Listen(std::function<void()> handler) {
    auto token = _eventBus->Subscribe<TMessage>(std::move(handler));
    _unsubscribes.push_back([bus = _eventBus, token] { bus->Unsubscribe<TMessage>(token); });
}

// The bus calls the newest handler first, so this order makes a won match report WinInRoom, WinGame,
// PlayWithStriker, PlayWithPuck and WinInRow, in that order.
MissionsEngine::MissionsEngine(std::shared_ptr<IEventBus> eventBus) : _eventBus(std::move(eventBus)) {
    // Wins and losses are separate message types, so each needs its own subscription even where
    // one method handles both.
    Listen<WinGameEventMessage>([this](const WinGameEventMessage& m) { OnWinInRow(m); });
    Listen<LoseGameEventMessage>([this](const LoseGameEventMessage& m) { OnWinInRow(m); });
    // Both kinds of advertisement feed the same mission type, one step for each one watched.
    Listen<WatchedInterstitialAdEventMessage>([this] { Progress(MissionKeys::WatchAd, 1, MissionKeys::Undefined); });
    Listen<WatchedRewardedAdEventMessage>([this] { Progress(MissionKeys::WatchAd, 1, MissionKeys::Undefined); });
    Listen<WinGameEventMessage>([this](const WinGameEventMessage& m) { OnPlayWithPuck(m); });
    Listen<LoseGameEventMessage>([this](const LoseGameEventMessage& m) { OnPlayWithPuck(m); });
    Listen<WinGameEventMessage>([this](const WinGameEventMessage& m) { OnPlayWithStriker(m); });
    Listen<LoseGameEventMessage>([this](const LoseGameEventMessage& m) { OnPlayWithStriker(m); });
    Listen<SpendGemsEvenMessage>(
        [this](const SpendGemsEvenMessage& m) { Progress(MissionKeys::SpendGems, m.Count(), MissionKeys::Undefined); });
    // Amounts count, not purchases: spending 50 coins and then 30 posts steps of 50 and 30, 80 in
    // all.
    Listen<SpendCoinsEventMessage>([this](const SpendCoinsEventMessage& m) {
        Progress(MissionKeys::SpendCoins, m.Count(), MissionKeys::Undefined);
    });
    Listen<EquipPuckEventMessage>([this] { Progress(MissionKeys::EquipPuck, 1, MissionKeys::Undefined); });
    Listen<EquipStrikerEventMessage>([this] { Progress(MissionKeys::EquipStriker, 1, MissionKeys::Undefined); });
    Listen<UpgradeStrikerEventMessage>([this] { Progress(MissionKeys::UpgradeStriker, 1, MissionKeys::Undefined); });
    Listen<CollectStrikerPiecesEventMessage>([this](const CollectStrikerPiecesEventMessage& m) {
        Progress(MissionKeys::CollectStrikerPieces, m.Count(), MissionKeys::Undefined);
    });
    Listen<CollectPuckPiecesEventMessage>([this](const CollectPuckPiecesEventMessage& m) {
        Progress(MissionKeys::CollectPuckPieces, m.Count(), MissionKeys::Undefined);
    });
    Listen<PotPuckEventMessage>([this] { Progress(MissionKeys::PotPuck, 1, MissionKeys::Undefined); });
    Listen<PotAndCoverQueenEventMessage>(
        [this] { Progress(MissionKeys::PotAndCoverQueen, 1, MissionKeys::Undefined); });
    Listen<PlayLuckyShotEventMessage>([this] { Progress(MissionKeys::PlayLuckyShot, 1, MissionKeys::Undefined); });
    Listen<LevelUpEventMessage>([this] { Progress(MissionKeys::LevelUp, 1, MissionKeys::Undefined); });
    Listen<WinGameEventMessage>(
        [this](const WinGameEventMessage&) { Progress(MissionKeys::WinGame, 1, MissionKeys::Undefined); });
    // The league name goes along as the description, so a mission tied to another league doesn't
    // advance.
    Listen<WinGameEventMessage>(
        [this](const WinGameEventMessage& m) { Progress(MissionKeys::WinInRoom, 1, m.LeagueName()); });
}

std::shared_ptr<MissionsEngine> MissionsEngine::Create(eng::Resolver& resolver) {
    return std::make_shared<MissionsEngine>(resolver.Get<IEventBus>());
}

// Clearing the list makes a second call harmless, as no token is handed back to the bus twice.
void MissionsEngine::Dispose() {
    for (auto& unsubscribe : _unsubscribes) unsubscribe();
    _unsubscribes.clear();
}

void MissionsEngine::Progress(const char* type, int count, const std::string& description) {
    _eventBus->Post(HandleMissionProgressMessage(type, count, description));
}

// The concrete type tells the result, since the match data shared by both messages doesn't say who
// won. A win adds 1; a loss sends -1, because a count of 0 or less breaks unfinished streaks.
void MissionsEngine::OnWinInRow(const GameEventMessage& message) {
    if (dynamic_cast<const WinGameEventMessage*>(&message))
        Progress(MissionKeys::WinInRow, 1, MissionKeys::Undefined);
    else if (dynamic_cast<const LoseGameEventMessage*>(&message))
        Progress(MissionKeys::WinInRow, -1, MissionKeys::Undefined);
}

// Puck missions count classic matches only.
void MissionsEngine::OnPlayWithPuck(const GameEventMessage& message) {
    auto* match = dynamic_cast<const MatchEventMessage*>(&message);
    // A freestyle win therefore posts four progress messages where a classic win posts five.
    if (!match || match->GameMode() == GameMode::Freestyle) return;
    // Won or lost, the match counts once, for missions that name the rarity of the equipped puck.
    Progress(MissionKeys::PlayWithPuck, 1, match->PuckDescription());
}

// Unlike the puck's handler, this one takes matches of either rule set.
void MissionsEngine::OnPlayWithStriker(const GameEventMessage& message) {
    auto* match = dynamic_cast<const MatchEventMessage*>(&message);
    if (!match) return;
    Progress(MissionKeys::PlayWithStriker, 1, match->StrikerDescription());
}

}  // namespace carrom
