#pragma once
#include <cstdint>
#include <vector>

#include "foundation/save/date/DateTimeSave.h"
#include "season/missions/ChestContainerData.h"
#include "season/missions/MissionContainerData.h"

namespace carrom {

// The whole missions state: the missions chest, the slots in slot order, and the two reserves (refills
// while advertisements are on, replacements by advertisement) with the deadlines of their next points.
// An empty slot list is a state not built yet.
struct MissionsData {
    ChestContainerData Chest;
    std::vector<MissionContainerData> Missions;
    DateTimeSave ReserveDateTimeSave;
    DateTimeSave ReloadReserveDateTimeSave;
    int Reserve = 0;
    int ReplaceReserve = 0;
    // The number last given to a mission or a missions chest; later than every one given before, also
    // after the file was reset (see MissionsSaveHandler).
    int64_t LastNumber = 0;
    // The number of the last match whose result the missions took (UserData::pendingMissionMatch), saved
    // with the progress it made.
    int LastMatchProgress = 0;

    template <class V>
    void Fields(V& v) {
        v("Chest", Chest);
        v("Missions", Missions);
        v("ReserveDateTimeSave", ReserveDateTimeSave);
        v("ReloadReserveDateTimeSave", ReloadReserveDateTimeSave);
        v("Reserve", Reserve);
        v("ReplaceReserve", ReplaceReserve);
        v("LastNumber", LastNumber);
        v("LastMatchProgress", LastMatchProgress);
    }
};

}  // namespace carrom
