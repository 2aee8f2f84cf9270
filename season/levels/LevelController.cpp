/*
 * Derives the player's level from the saved experience total through LevelConfig, and writes both
 * back when experience is gained.
 */
#include "season/levels/LevelController.h"

#include <utility>

namespace carrom {

LevelController::LevelController(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<LevelConfig> levelConfig)
    : _userSaveFile(std::move(userSaveFile)), _levelConfig(std::move(levelConfig)) {}

std::shared_ptr<LevelController> LevelController::Create(eng::Resolver& resolver) {
    return std::make_shared<LevelController>(resolver.Get<UserSaveFile>(), resolver.Get<LevelConfig>());
}

LevelInfo LevelController::CurrentLevel() const {
    return _levelConfig->GetLevel(_userSaveFile->Data().xpAmount.Value());
}

void LevelController::AddXp(int amount) {
    UserData& data = _userSaveFile->Data();
    // The total must change first, since the level is looked up from the new value; the single
    // save below then stores both together.
    data.xpAmount.SetValue(data.xpAmount.Value() + amount);
    data.profile.level.SetValue(_levelConfig->GetLevel(data.xpAmount.Value()).Level);
    _userSaveFile->Save();
}

}  // namespace carrom
