#pragma once
#include "engine/core/SceneObject.h"
#include "menus/profile/ProfileController.h"

namespace carrom {

// The profile screen as the main menu composes it, laid out for the reference screen of 1080 x 1920:
// the player's card, the statistics, the avatar and frame rows and the ways to the inventory.
class ProfileScreen {
public:
    static ProfileController& Build(eng::SceneObject& parent);
};

}  // namespace carrom
