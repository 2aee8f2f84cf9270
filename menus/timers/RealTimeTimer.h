#pragma once
#include "menus/timers/ITimer.h"

namespace carrom {

// Real time since Setup, read from the engine's real clock: it runs on while its owner is paused and
// while no frames run. 0 before the first Setup.
class RealTimeTimer final : public ITimer {
public:
    float Value() const override;
    void Setup() override;
    void Update(float) override {}

private:
    double _startTime = -1;
};

// Frame time summed by Update: it stands still when nobody updates it.
class GameTimeTimer final : public ITimer {
public:
    float Value() const override { return _value; }
    void Setup() override { _value = 0; }
    void Update(float deltaTime) override { _value += deltaTime; }

private:
    float _value = 0;
};

}  // namespace carrom
