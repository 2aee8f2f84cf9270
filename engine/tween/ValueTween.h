#pragma once
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"

namespace eng {

// The value kinds a tween can drive.
template <class T>
concept TweenableValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

namespace tween_math {

inline float Mix(float a, float b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}
inline int Mix(int a, int b, float e) {
    // Integer tweens step through whole numbers, each the nearest to the eased value.
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * e));
}
inline Vec2 Mix(Vec2 a, Vec2 b, float e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)};
}
inline Vec3 Mix(Vec3 a, Vec3 b, float e) {
    return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}
inline Color Mix(Color a, Color b, float e) {
    return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

inline float Add(float a, float b) {
    return a + b;
}
inline int Add(int a, int b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

inline float Sub(float a, float b) {
    return a - b;
}
inline int Sub(int a, int b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

inline float Times(float a, int n) {
    return a * static_cast<float>(n);
}
inline int Times(int a, int n) {
    return a * n;
}
inline Vec2 Times(Vec2 a, int n) {
    return a * static_cast<float>(n);
}
inline Vec3 Times(Vec3 a, int n) {
    return a * static_cast<float>(n);
}
inline Color Times(Color a, int n) {
    float f = static_cast<float>(n);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// The nearest equivalent of `to` seen from `from`, in degrees: rotations take the shortest way.
inline float ShortestAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return from + d;
}
inline Vec3 ShortestAngles(Vec3 from, Vec3 to) {
    return {ShortestAngle(from.x, to.x), ShortestAngle(from.y, to.y), ShortestAngle(from.z, to.z)};
}

}  // namespace tween_math

// How a value tween finds its end from its start.
enum class TweenEnd {
    Absolute,  // the given value
    Relative,  // the start plus the given value
    Shortest,  // the given Euler angles, reached the shortest way
};

// A tween of one value through a getter and a setter. The start is read when the tween starts (its first
// step, or when its sequence reaches it), unless it was given.
template <TweenableValue T>
class ValueTween final : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
               TweenEnd endKind = TweenEnd::Absolute)
        : TweenNode(duration, kDefaultEase),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _given(end),
          _endKind(endKind) {}

    void SetFrom(T start) {
        _start = start;
        _hasFrom = true;
    }
    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    void Startup() override {
        if (!TargetAlive()) return;
        if (!_hasFrom) _start = _getter();
        switch (_endKind) {
            case TweenEnd::Absolute:
                _end = _given;
                break;
            case TweenEnd::Relative:
                _end = tween_math::Add(_start, _given);
                break;
            case TweenEnd::Shortest:
                if constexpr (std::is_same_v<T, Vec3>)
                    _end = tween_math::ShortestAngles(_start, _given);
                else if constexpr (std::is_same_v<T, float>)
                    _end = tween_math::ShortestAngle(_start, _given);
                else
                    _end = _given;
                break;
        }
        _ready = true;
    }

    void Apply(int loop, double, double to, bool, bool) override {
        const double length = LoopDuration();
        double t = length > 0 ? to / length : 1.0;
        if (_loopMode == LoopMode::Yoyo && loop % 2 == 1) t = 1.0 - t;
        Show(loop, static_cast<float>(t));
    }

    void ShowStart() override { Show(0, 0); }

    void ReleaseResources() override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    void Show(int loop, float t) {
        // A destroyed target is never touched; its sequence runs on without it.
        if (!_ready || !_setter || !TargetAlive()) return;
        T value = tween_math::Mix(_start, _end, EvaluateEase(_ease, t));
        if (_loopMode == LoopMode::Incremental && loop > 0)
            value = tween_math::Add(value, tween_math::Times(tween_math::Sub(_end, _start), loop));
        _setter(value);
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _given;
    T _start{};
    T _end{};
    TweenEnd _endKind;
    bool _hasFrom = false;
    bool _ready = false;
};

}  // namespace eng
