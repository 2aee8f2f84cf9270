#pragma once
#include "engine/core/Math.h"

namespace carrom {

struct ProfileData;

// One side's avatar with its turn countdown ring.
class IPlayerView {
public:
    virtual ~IPlayerView() = default;

    virtual void Initialize(const ProfileData& profileData) = 0;
    // Inactive: the avatar greyed and the countdown hidden.
    virtual void SetActive(bool value, bool animate) = 0;
    // Where the pieces the side wins fly to.
    virtual eng::Vec3 AvatarPosition() const = 0;
};

}  // namespace carrom
