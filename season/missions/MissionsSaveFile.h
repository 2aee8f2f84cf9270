/*
 * Ties the missions data to the general user file, whose Data() and Save() the missions handler
 * uses to change the state and write it.
 */
#pragma once
#include <string>
#include <utility>

#include "foundation/save/local/UserFile.h"
#include "season/missions/MissionsData.h"

namespace carrom {

// The missions' save, "MissionsData".
class MissionsSaveFile final : public UserFile<MissionsData> {
public:
    explicit MissionsSaveFile(MissionsData data = {}, std::string fileName = {})
        : UserFile<MissionsData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
