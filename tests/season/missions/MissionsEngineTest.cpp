/*
 * Checks the translation of game events into mission progress steps. The engine listens on a
 * shared bus, and for an event posted there it posts zero or more HandleMissionProgressMessage
 * objects back onto the same bus, where a recorder collects them. A step consists of a type, a
 * count and a text that narrows it down. One engine serves the whole table, so the cases also show
 * that no event changes how a later one is translated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/ads/WatchedInterstitialAdEventMessage.h"
#include "store/ads/WatchedRewardedAdEventMessage.h"
#include "season/events/CollectPuckPiecesEventMessage.h"
#include "season/events/CollectStrikerPiecesEventMessage.h"
#include "season/events/EquipPuckEventMessage.h"
#include "season/events/EquipStrikerEventMessage.h"
#include "season/events/LeaveGameEventMessage.h"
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
#include "season/missions/MissionsEngine.h"
#include "tests/season/SeasonTestSupport.h"

namespace carrom {
namespace {

// Flattens each message into "type count text", such as "WinInRow -1 Undefined", so that a whole
// sequence can be compared and printed as plain strings.
std::vector<std::string> Steps(const std::vector<HandleMissionProgressMessage>& messages) {
    std::vector<std::string> steps;
    for (const auto& m : messages) steps.push_back(m.Type() + " " + std::to_string(m.Count()) + " " + m.Description());
    return steps;
}

// The comparison covers order as well as content. A win reports the room, the game, the striker,
// the puck and the streak; a loss drops the room and the game and sends -1 for the streak.
// Freestyle leaves out the puck step in both cases. The text carries the league or the rarity
// where there is one and "Undefined" otherwise. Spending and piece events pass on their own
// amount, even 0, and the remaining events count 1, apart from leaving a game, which makes no step
// at all.
TEST(MissionsEngine, EachGameEventBecomesItsProgressSteps) {
    using Steps_ = std::vector<std::string>;
    struct Case {
        const char* name;
        // Takes the bus as a parameter because the table is built before the bus exists.
        std::function<void(IEventBus&)> post;
        Steps_ steps;
    } cases[] = {
        {"classic win",
         [](IEventBus& b) { b.Post(WinGameEventMessage("Pro League", GameMode::Classic, "Rare", "Epic")); },
         {"WinInRoom 1 Pro League", "WinGame 1 Undefined", "PlayWithStriker 1 Rare", "PlayWithPuck 1 Epic",
          "WinInRow 1 Undefined"}},
        {"freestyle win",
         [](IEventBus& b) { b.Post(WinGameEventMessage("Pro League", GameMode::Freestyle, "Rare", "Epic")); },
         {"WinInRoom 1 Pro League", "WinGame 1 Undefined", "PlayWithStriker 1 Rare", "WinInRow 1 Undefined"}},
        {"classic loss",
         [](IEventBus& b) { b.Post(LoseGameEventMessage("Pro League", GameMode::Classic, "Rare", "Epic")); },
         {"PlayWithStriker 1 Rare", "PlayWithPuck 1 Epic", "WinInRow -1 Undefined"}},
        {"freestyle loss",
         [](IEventBus& b) { b.Post(LoseGameEventMessage("Pro League", GameMode::Freestyle, "Rare", "Epic")); },
         {"PlayWithStriker 1 Rare", "WinInRow -1 Undefined"}},
        {"spend gems", [](IEventBus& b) { b.Post(SpendGemsEvenMessage(7)); }, {"SpendGems 7 Undefined"}},
        {"spend no coins", [](IEventBus& b) { b.Post(SpendCoinsEventMessage(0)); }, {"SpendCoins 0 Undefined"}},
        {"striker pieces",
         [](IEventBus& b) { b.Post(CollectStrikerPiecesEventMessage(3)); },
         {"CollectStrikerPieces 3 Undefined"}},
        {"puck pieces",
         [](IEventBus& b) { b.Post(CollectPuckPiecesEventMessage(2)); },
         {"CollectPuckPieces 2 Undefined"}},
        {"equip puck", [](IEventBus& b) { b.Post(EquipPuckEventMessage{}); }, {"EquipPuck 1 Undefined"}},
        {"equip striker", [](IEventBus& b) { b.Post(EquipStrikerEventMessage{}); }, {"EquipStriker 1 Undefined"}},
        {"upgrade", [](IEventBus& b) { b.Post(UpgradeStrikerEventMessage{}); }, {"UpgradeStriker 1 Undefined"}},
        {"pot", [](IEventBus& b) { b.Post(PotPuckEventMessage{}); }, {"PotPuck 1 Undefined"}},
        {"queen", [](IEventBus& b) { b.Post(PotAndCoverQueenEventMessage{}); }, {"PotAndCoverQueen 1 Undefined"}},
        {"lucky shot", [](IEventBus& b) { b.Post(PlayLuckyShotEventMessage{}); }, {"PlayLuckyShot 1 Undefined"}},
        {"level up", [](IEventBus& b) { b.Post(LevelUpEventMessage{}); }, {"LevelUp 1 Undefined"}},
        {"interstitial", [](IEventBus& b) { b.Post(WatchedInterstitialAdEventMessage{}); }, {"WatchAd 1 Undefined"}},
        {"rewarded", [](IEventBus& b) { b.Post(WatchedRewardedAdEventMessage{}); }, {"WatchAd 1 Undefined"}},
        {"leave", [](IEventBus& b) { b.Post(LeaveGameEventMessage{}); }, {}},
    };
    auto bus = std::make_shared<GlobalEventBus>();
    MissionsEngine engine(bus);
    for (const Case& c : cases) {
        // A new recorder for each case starts with an empty list, so steps of earlier cases cannot
        // leak into the comparison.
        testing::Recorder<HandleMissionProgressMessage> progress(bus);
        c.post(*bus);
        // The post is synchronous: the steps are expected as soon as it returns, with no frame in
        // between.
        EXPECT_EQ(Steps(progress.messages), c.steps) << c.name;
    }
}

// The engine object is still alive while the events are posted, so the silence comes from Dispose
// and not from its destructor. A match event, an advertisement event and a pot event are tried,
// since each would otherwise make at least one step.
TEST(MissionsEngine, DisposedItHearsNothing) {
    auto bus = std::make_shared<GlobalEventBus>();
    MissionsEngine engine(bus);
    engine.Dispose();
    testing::Recorder<HandleMissionProgressMessage> progress(bus);
    bus->Post(WinGameEventMessage("Pro League", GameMode::Classic, "Rare", "Epic"));
    bus->Post(WatchedRewardedAdEventMessage{});
    bus->Post(PotPuckEventMessage{});
    EXPECT_TRUE(progress.messages.empty());
}

}  // namespace
}  // namespace carrom
