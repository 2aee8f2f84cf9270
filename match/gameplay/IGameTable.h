#pragma once
#include <span>
#include <string>
#include <vector>

#include "match/rules/PuckType.h"

namespace carrom {

class PuckView;

// What the rule sets read of the board: its pieces by type and in play, and the arrangement's name.
class IGameTable {
public:
    virtual ~IGameTable() = default;

    // Every piece of that type, captured or not.
    virtual std::vector<PuckView*> GetPuckViews(PuckType type) const = 0;
    // The pieces of these types still in play.
    virtual std::vector<PuckView*> GetActivePucks(std::span<const PuckType> types) const = 0;
    std::vector<PuckView*> GetActivePucks(PuckType type) const { return GetActivePucks(std::span(&type, 1)); }
    // The name of the arrangement on the table.
    virtual std::string ArrangementName() const = 0;
};

}  // namespace carrom
