#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "foundation/game/UserSaveFile.h"
#include "season/levels/LevelConfig.h"
#include "season/levels/LevelInfo.h"

namespace carrom {

// Books experience and keeps the profile's level in step with it.
class LevelController {
public:
    LevelController(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<LevelConfig> levelConfig);
    static std::shared_ptr<LevelController> Create(eng::Resolver& resolver);

    LevelInfo CurrentLevel() const;
    // Adds to the saved total, sets the profile's level from it and saves.
    void AddXp(int amount);

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<LevelConfig> _levelConfig;
};

}  // namespace carrom
