#pragma once
#include "engine/core/Component.h"

namespace carrom {

// The application's frame and input settings, applied once when the project's objects come to life:
// no waiting for the display's refresh, the target frame rate, one finger at a time.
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
