#pragma once
#include <functional>

namespace carrom {

// Called with the frame's time step in seconds.
using TimeDelegate = std::function<void(float deltaTime)>;

}  // namespace carrom
