/*
 * Saves the pieces of a chest entry and records what they did, so that a card can animate it
 * afterwards. Each credit reads the item first, then adds the pieces, passes on any unlock reward,
 * pays the pieces left over as coins and posts its message. The before values in the record depend
 * on that order.
 */
#include "chests/cards/PieceCredit.h"

#include "menus/items/UpgradeEngine.h"
#include "season/events/CollectPuckPiecesEventMessage.h"
#include "season/events/CollectStrikerPiecesEventMessage.h"

namespace carrom {

PieceCredits::PieceCredits(std::shared_ptr<UpgradeEngine> upgradeEngine, std::shared_ptr<UserSaveFile> userSaveFile,
                           std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<IEventBus> eventBus)
    : _upgradeEngine(std::move(upgradeEngine)),
      _userSaveFile(std::move(userSaveFile)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _eventBus(std::move(eventBus)) {}

// The event bus is optional as well: without one the credits are still saved and just no message
// is posted.
std::shared_ptr<PieceCredits> PieceCredits::Create(eng::Resolver& resolver) {
    auto upgradeEngine = resolver.TryGet<UpgradeEngine>();
    if (!upgradeEngine) return nullptr;
    return std::make_shared<PieceCredits>(upgradeEngine, resolver.Get<UserSaveFile>(),
                                          resolver.Get<RemoteGlobalConfig>(), resolver.TryGet<IEventBus>());
}

int PieceCredits::CoinsFor(int pieces) const {
    return pieces * _remoteGlobalConfig->Data().ChestsConfig.CurrencyForExtraPiece;
}

void PieceCredits::PayRepeatedPieces(int pieces) {
    int coins = CoinsFor(pieces);
    if (coins > 0) _userSaveFile->ChangeBalance(CurrencyType::Coins, coins, true);
}

// powerPoints is set only when points really went in, so a card can take zero to mean that there
// is nothing to show. Both snapshots are needed because the engine holds just the new state after
// the call.
void PieceCredits::AddUnlockReward(PieceCredit& credit, int unlockReward) {
    // With every power unlocked the reward has nowhere to go and is skipped.
    if (unlockReward <= 0 || !PowerCollector::Read(*_upgradeEngine, credit.powerBefore)) return;
    _upgradeEngine->AddPowerPoints(unlockReward);
    // When these points complete the last power, nothing is read and powerAfter is left without a
    // power.
    PowerCollector::Read(*_upgradeEngine, credit.powerAfter);
    credit.powerPoints = unlockReward;
}

// A locked puck with 40 of 50 pieces that gets 15 reaches 55: it unlocks and 5 pieces are paid as
// coins. With 5 it reaches 45 and nothing is paid.
PieceCredit PieceCredits::CreditPuck(const std::string& skin, int pieces) {
    PieceCredit credit;
    credit.credited = true;
    credit.pieces = pieces;
    PucksViewInfo puck = _upgradeEngine->GetPuckData(skin);
    credit.levelBefore = puck.Level;
    credit.piecesBefore = puck.OldPieces;
    credit.target = puck.UnlockPieces;
    if (puck.Level != 0) {
        credit.repeatedPieces = pieces;
    } else {
        _upgradeEngine->AddPuckPieces(skin, pieces);
        int total = puck.OldPieces + pieces;
        if (total >= puck.UnlockPieces) {
            credit.unlocked = true;
            credit.repeatedPieces = total - puck.UnlockPieces;
            AddUnlockReward(credit, puck.UnlockReward);
        }
    }
    PayRepeatedPieces(credit.repeatedPieces);
    // Carries the full count, including pieces that were paid as coins.
    if (_eventBus) _eventBus->Post(CollectPuckPiecesEventMessage(pieces));
    return credit;
}

PieceCredit PieceCredits::CreditStriker(const std::string& skin, int pieces) {
    PieceCredit credit;
    credit.credited = true;
    credit.pieces = pieces;
    StrikerViewInfo striker = _upgradeEngine->GetStrikerData(skin);
    credit.levelBefore = striker.Level;
    credit.piecesBefore = striker.OldPieces;
    credit.target = striker.NewParams ? striker.NewParams->UpgradePieces : 0;
    credit.topLevel = striker.IsTopLevel;
    if (striker.IsTopLevel) {
        // Nothing is kept for a striker that cannot rise any more: the pieces are paid, never both.
        credit.repeatedPieces = pieces;
    } else {
        _upgradeEngine->AddStrikerPieces(skin, pieces);
        // UpgradeStriker is tried only for a locked striker that has enough pieces, and the unlock
        // counts only if it succeeds. With 8 pieces, 4 more and a target of 10, the 12 pass the
        // test; the surplus 2 are not paid as coins.
        if (striker.Level == 0 && striker.OldPieces + pieces >= credit.target && _upgradeEngine->UpgradeStriker(skin)) {
            credit.unlocked = true;
            AddUnlockReward(credit, striker.UnlockReward);
        }
    }
    PayRepeatedPieces(credit.repeatedPieces);
    if (_eventBus) _eventBus->Post(CollectStrikerPiecesEventMessage(pieces));
    return credit;
}

}  // namespace carrom
