#pragma once
#include <memory>
#include <utility>

#include "foundation/game/ProfileData.h"
#include "match/rules/PuckType.h"

namespace carrom {

// One side of a match: its colour and its profile.
struct PlayerData {
    PuckType puckType = PuckType::None;
    std::shared_ptr<ProfileData> profile = std::make_shared<ProfileData>();

    PlayerData() = default;
    PlayerData(PuckType puckType_, std::shared_ptr<ProfileData> profile_)
        : puckType(puckType_), profile(std::move(profile_)) {}
};

}  // namespace carrom
