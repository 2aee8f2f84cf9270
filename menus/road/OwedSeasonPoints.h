#pragma once

namespace carrom {

class BattlePassEngine;
class BattlePassSaveFile;
class IEventBus;
class UserSaveFile;

// The season points a match is owed are booked in the player's file with the match itself
// (pendingSeasonPoints, pendingSeasonMatch). They reach the battle pass once: by the win scene, or, when
// the game ended before it, at the next start. The battle-pass file keeps the number of the last match
// whose points it took, written in the same save as the points.
void SettleOwedSeasonPoints(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
                            BattlePassEngine& battlePassEngine);
// The same, the points posted to the season as an `AddSeasonPointsMessage` with an instant change.
void SettleOwedSeasonPoints(const UserSaveFile& userSaveFile, BattlePassSaveFile& battlePassSaveFile,
                            IEventBus& eventBus);

}  // namespace carrom
