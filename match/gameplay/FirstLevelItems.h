#pragma once
#include <string>

#include "match/gameplay/IItemDataProvider.h"

namespace carrom {

// Every striker and power at its first level, until the item look-ups of the inventory are bound.
class FirstLevelItems final : public IItemDataProvider {
public:
    StrikerParameters GetStrikerParams(const std::string&, const std::string&) const override {
        StrikerParameters levels;
        levels.Force = 1;
        levels.Aim = 1;
        levels.Time = 1;
        return levels;
    }
};

}  // namespace carrom
