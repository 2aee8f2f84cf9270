#pragma once
#include <cstdint>
#include <memory>

#include "match/rules/QueenState.h"

namespace eng {
class Sprite;
}

namespace carrom {

// One side's score in a classic match: its pocketed pieces and its queen.
class IClassicScoreView {
public:
    virtual ~IClassicScoreView() = default;

    virtual void Initialize(std::shared_ptr<eng::Sprite> puckSprite) = 0;
    virtual void UpdateView(QueenState queenState, int32_t puckCount) = 0;
};

}  // namespace carrom
