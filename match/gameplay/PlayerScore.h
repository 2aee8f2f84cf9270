#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "match/rules/QueenState.h"

namespace carrom {

class PuckView;

// What one side holds: its won pieces in the order won, and where it stands with the queen.
class PlayerScore {
public:
    carrom::QueenState QueenState = carrom::QueenState::Unchanged;
    std::vector<eng::Ref<PuckView>> Pucks;
};

}  // namespace carrom
