#pragma once
#include <string>
#include <utility>

#include "season/missions/MissionsData.h"
#include "foundation/save/local/UserFile.h"

namespace carrom {

// The missions' save, "MissionsData".
class MissionsSaveFile final : public UserFile<MissionsData> {
public:
    explicit MissionsSaveFile(MissionsData data = {}, std::string fileName = {})
        : UserFile<MissionsData>(std::move(data), std::move(fileName)) {}
};

}  // namespace carrom
