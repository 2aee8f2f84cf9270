#pragma once
#include <functional>

#include "engine/core/Engine.h"

namespace eng {

// Advances an engine by frames of virtual time, so tests never sleep.
class FramePump {
public:
    explicit FramePump(Engine& engine, double delta = 1.0 / 60.0) : _engine(engine), _delta(delta) {}

    void Frame() { _engine.RunFrame(_delta); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _engine.RunFrame(_delta);
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) _engine.RunFrame(delta);
    }
    // Frames until `seconds` of virtual time have passed.
    void Seconds(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += _delta) _engine.RunFrame(_delta);
    }
    // Frames until `done` holds, at most `maxFrames`; says whether it held.
    bool Until(const std::function<bool()>& done, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            _engine.RunFrame(_delta);
        }
        return done();
    }
    void SetDelta(double delta) { _delta = delta; }

private:
    Engine& _engine;
    double _delta;
};

}  // namespace eng
