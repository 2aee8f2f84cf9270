#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "foundation/game/MissionsConfig.h"
#include "season/missions/MissionsSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

// Owns the mission slots. It keeps the mission settings that stood when it was made.
class MissionsSaveHandler final : public IMissionsSaveHandler {
public:
    MissionsSaveHandler(std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                        std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
    static std::shared_ptr<MissionsSaveHandler> Create(eng::Resolver& resolver);

    MissionsData& GetMissionsData() override { return _missionsSaveFile->Data(); }
    const MissionsConfig& Config() const { return _missionsConfig; }

private:
    std::shared_ptr<MissionsSaveFile> _missionsSaveFile;
    MissionsConfig _missionsConfig;
};

}  // namespace carrom
