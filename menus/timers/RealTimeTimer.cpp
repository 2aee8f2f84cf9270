/*
 * Measures real time as the difference between two clock readings, the clock reading 0 while no
 * engine exists.
 */
#include "menus/timers/RealTimeTimer.h"

#include "engine/core/Engine.h"

namespace carrom {

namespace {
double RealTimeNow() {
    return eng::Engine::HasCurrent() ? eng::Engine::Current().Time().realtimeSinceStartup : 0.0;
}
}  // namespace

float RealTimeTimer::Value() const {
    // A negative start means Setup has not run yet.
    return _startTime < 0 ? 0.0f : static_cast<float>(RealTimeNow() - _startTime);
}

void RealTimeTimer::Setup() {
    _startTime = RealTimeNow();
}

}  // namespace carrom
