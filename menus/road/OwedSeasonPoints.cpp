#include "menus/road/OwedSeasonPoints.h"

#include <functional>

#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"

namespace carrom {

namespace {

void Settle(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
            const std::function<void(const AddSeasonPointsMessage&)>& add) {
    const UserData& data = userSaveFile.Data();
    if (data.pendingSeasonMatch <= battlePassSaveFile.Data().LastMatchPoints) return;
    battlePassSaveFile.Data().LastMatchPoints = data.pendingSeasonMatch;
    // An instant change saves the battle-pass file at once, the mark with it.
    add(AddSeasonPointsMessage(data.pendingSeasonPoints, true));
    battlePassSaveFile.Save();  // the mark also when the points were dropped (no season to take them)
}

}  // namespace

void SettleOwedSeasonPoints(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
                            BattlePassEngine& battlePassEngine) {
    Settle(userSaveFile, battlePassSaveFile,
           [&](const AddSeasonPointsMessage& message) { battlePassEngine.AddSeasonPoints(message); });
}

void SettleOwedSeasonPoints(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
                            IEventBus& eventBus) {
    Settle(userSaveFile, battlePassSaveFile, [&](const AddSeasonPointsMessage& message) { eventBus.Post(message); });
}

}  // namespace carrom
