#pragma once
#include <cstdint>

#include "match/rules/QueenState.h"

namespace carrom {

// One side's score in a freestyle match: its points of the target, and its queen.
class IFreestyleScoreView {
public:
    virtual ~IFreestyleScoreView() = default;

    virtual void Initialize(int32_t totalPoints) = 0;
    virtual void UpdateView(QueenState queenState, int32_t points) = 0;
};

}  // namespace carrom
