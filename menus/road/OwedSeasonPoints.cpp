#include "menus/road/OwedSeasonPoints.h"

#include "foundation/game/UserSaveFile.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"

namespace carrom {

void SettleOwedSeasonPoints(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
                            BattlePassEngine& battlePassEngine) {
    const UserData& data = userSaveFile.Data();
    if (data.pendingSeasonMatch <= battlePassSaveFile.Data().LastMatchPoints) return;
    battlePassSaveFile.Data().LastMatchPoints = data.pendingSeasonMatch;
    // An instant change saves the battle-pass file at once, the mark with it.
    battlePassEngine.AddSeasonPoints(AddSeasonPointsMessage(data.pendingSeasonPoints, true));
    battlePassSaveFile.Save();  // the mark also when the points were dropped (no season to take them)
}

}  // namespace carrom
