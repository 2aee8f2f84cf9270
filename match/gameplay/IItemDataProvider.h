#pragma once
#include <string>

#include "foundation/game/StrikerParameters.h"

namespace carrom {

// Item look-ups the match needs.
class IItemDataProvider {
public:
    virtual ~IItemDataProvider() = default;

    // Force, aim and time levels of a striker at the player's level of it, with its power's first level.
    virtual StrikerParameters GetStrikerParams(const std::string& strikerSkin, const std::string& powerSkin) const = 0;
};

}  // namespace carrom
