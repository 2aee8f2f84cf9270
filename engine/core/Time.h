#pragma once
#include <cstdint>

namespace eng {

// The frame's clocks. Game time is scaled and clamped; real time is the wall clock since start.
struct FrameTime {
    float deltaTime = 0;          // scaled; the fixed step length inside fixed steps
    float unscaledDeltaTime = 0;  // clamped to MaximumDeltaTime, zero for the frame after a resume
    double time = 0;              // game time since start (scaled)
    double unscaledTime = 0;      // sum of unscaled deltas
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current engine's clocks, for code that reads time as the game engine offers it.
class Time {
public:
    static constexpr float MaximumDeltaTime = 0.1f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static const FrameTime& Current();
};

}  // namespace eng
