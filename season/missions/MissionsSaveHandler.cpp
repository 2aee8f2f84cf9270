#include "season/missions/MissionsSaveHandler.h"

#include <utility>

namespace carrom {

MissionsSaveHandler::MissionsSaveHandler(std::shared_ptr<MissionsSaveFile> missionsSaveFile,
                                         std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig)
    : _missionsSaveFile(std::move(missionsSaveFile)), _missionsConfig(remoteGlobalConfig->Data().MissionsConfig) {}

std::shared_ptr<MissionsSaveHandler> MissionsSaveHandler::Create(eng::Resolver& resolver) {
    return std::make_shared<MissionsSaveHandler>(resolver.Get<MissionsSaveFile>(), resolver.Get<RemoteGlobalConfig>());
}

}  // namespace carrom
