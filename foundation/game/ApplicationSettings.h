#pragma once
#include "engine/core/Component.h"

namespace carrom {

// The application's frame and input settings, applied once when the project's objects come to life:
// one finger at a time, at the target frame rate. The engine paces its own frames, so the rate is kept
// for the platforms whose loop takes one.
class ApplicationSettings final : public eng::Component {
public:
    static constexpr int DefaultTargetFrameRate = 60;

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

protected:
    void OnCreated() override;

private:
    int _targetFrameRate = DefaultTargetFrameRate;
};

}  // namespace carrom
