/*
 * Static shortcuts to the frame timing held by the current engine; nothing is stored here, so the
 * values follow whichever engine is current. The setters write through MutableTime.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {

float Time::DeltaTime() {
    return Engine::Current().Time().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Time().unscaledDeltaTime;
}
double Time::GameTime() {
    return Engine::Current().Time().time;
}
double Time::UnscaledTime() {
    return Engine::Current().Time().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Engine::Current().Time().realtimeSinceStartup;
}
float Time::FixedDeltaTime() {
    return Engine::Current().Time().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    Engine::Current().MutableTime().fixedDeltaTime = seconds;
}
float Time::TimeScale() {
    return Engine::Current().Time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -0.5 becomes 0.
    Engine::Current().MutableTime().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::FrameCount() {
    return Engine::Current().Time().frameCount;
}
// Passes on a reference, so copy the record to keep one moment's values.
const FrameTime& Time::Current() {
    return Engine::Current().Time();
}

}  // namespace eng
