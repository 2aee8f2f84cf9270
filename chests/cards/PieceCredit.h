#pragma once
#include <memory>
#include <string>

#include "chests/cards/PowerCollector.h"
#include "engine/di/Resolver.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"

namespace carrom {

class UpgradeEngine;

// What one chest entry of puck or striker pieces gave, as it was saved: the item before the pieces, the
// unlock it reached, the power points poured into the chain and the pieces paid as coins. The cards
// animate from it; the save already holds all of it.
struct PieceCredit {
    bool credited = false;
    int pieces = 0;
    int levelBefore = 0;
    int piecesBefore = 0;
    // Pieces the next step needs (a puck's unlock, a striker's next level), as read before.
    int target = 0;
    bool topLevel = false;
    bool unlocked = false;
    // Zero when no power was being unlocked.
    int powerPoints = 0;
    PowerCollector::Snapshot powerBefore;
    PowerCollector::Snapshot powerAfter;
    // Pieces the item could not take, paid as coins (held back from the shown balance until the popup
    // counts them up).
    int repeatedPieces = 0;
};

// Credits puck and striker pieces of a chest entry through the item rules, saving every change as it
// is made; the pieces an item cannot take go to the coin balance at the chest's rate. Each credit posts
// its collect message once.
class PieceCredits {
public:
    PieceCredits(std::shared_ptr<UpgradeEngine> upgradeEngine, std::shared_ptr<UserSaveFile> userSaveFile,
                 std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, std::shared_ptr<IEventBus> eventBus);
    // Null when the scene has no item rules bound.
    static std::shared_ptr<PieceCredits> Create(eng::Resolver& resolver);

    // A locked puck takes pieces toward its unlock, the surplus paid as coins; an owned one is paid in
    // coins for all of them.
    PieceCredit CreditPuck(const std::string& skin, int pieces);
    // A striker below its top level keeps the pieces; a locked one that reaches its requirement is
    // unlocked. One at the top is paid in coins. A level bought with coins is never bought here.
    PieceCredit CreditStriker(const std::string& skin, int pieces);
    // Coins for pieces an item cannot take, saved and held back from the shown balance.
    void PayRepeatedPieces(int pieces);
    int CoinsFor(int pieces) const;

private:
    void AddUnlockReward(PieceCredit& credit, int unlockReward);

    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
