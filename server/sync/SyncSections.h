#pragma once
#include <vector>

#include "engine/core/DateTime.h"
#include "foundation/game/ChestData.h"
#include "foundation/game/ChestsSaveData.h"
#include "foundation/save/date/DateTimeSave.h"
#include "season/missions/MissionsData.h"
#include "server/sync/UserSyncData.h"

// The chest slots and the missions as the server keeps them, and back. The wire names a chest by its
// league and type only; coming back, the whole kind is taken from the configuration's chest kinds.
namespace carrom::server {

// A deadline on the wire: its UTC instant, or the minimum date when never set.
eng::DateTime DeadlineText(const DateTimeSave& deadline);
// The server's date as a deadline from now; the minimum date stays a deadline never set.
void SetDeadline(DateTimeSave& deadline, eng::DateTime serverDate);

ChestsSyncData ChestsToWire(const ChestsSaveData& chests);
MissionsSyncData MissionsToWire(const MissionsData& missions);

// Both change the saves' data in place, since the chest and mission services hold it by reference.
void ApplyChests(const ChestsSyncData& wire, ChestsSaveData& chests, const std::vector<ChestData>& kinds);
void ApplyMissions(const MissionsSyncData& wire, MissionsData& missions, const std::vector<ChestData>& kinds);

}  // namespace carrom::server
