/*
 * Activates the object only for its own reward type, skipping the call when nothing changes.
 */
#include "chests/widgets/RewardTypeObject.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void RewardTypeObject::Setup(const std::string& rewardType) {
    bool show = rewardType == _rewardType;
    if (GetObject().ActiveSelf() != show) GetObject().SetActive(show);
}

}  // namespace carrom
