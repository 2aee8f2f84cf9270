#pragma once

namespace carrom {

// A clock of elapsed seconds since its Setup.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual float Value() const = 0;
    virtual void Setup() = 0;
    // Once per frame, by its owner, with the frame's time step.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace carrom
