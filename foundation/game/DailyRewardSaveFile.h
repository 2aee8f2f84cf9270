/*
 * Ties the daily-reward calendar to the player file base class, which is handed both the data and
 * the file name.
 */
#pragma once
#include <string>
#include <utility>

#include "foundation/game/DailyRewardData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

// The daily-reward save, "DailyRewardData".
class DailyRewardSaveFile final : public UserFile<DailyRewardData> {
public:
    // Without arguments the calendar starts empty, with `LastNumber` at 0.
    explicit DailyRewardSaveFile(DailyRewardData data = {}, std::string fileName = {})
        : UserFile<DailyRewardData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
