#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace carrom {

// Replaces the rectangle a SafeArea fits its panel to.
class SafeAreaGetter : public eng::Component {
public:
    // Pixels, origin at the bottom-left.
    virtual eng::Rect GetSafeArea() = 0;
};

}  // namespace carrom
