#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/QueryFilter2D.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

namespace eng {
class Collider2D;
}

namespace carrom {

class SliderStrikerModule;
class StrikerView;

// Moves the striker along its baseline, tells whether it stands on a piece, and finds the nearest
// place on the line where it stands free.
class PositionStrikerModule final : public eng::Component {
public:
    enum class DirectionType { Left = 0, Right = 1 };
    using OverlapDelegate = std::function<void(bool isOverlap)>;

    // Raised by every overlap update, also when the answer did not change.
    eng::Event<bool> OnOverlapStateChanged;

    void SetSliderModule(SliderStrikerModule& sliderModule);
    SliderStrikerModule* SliderModule() const { return _sliderModule.Get(); }
    float MoveDuration() const { return _moveDuration; }
    void SetMoveDuration(float seconds) { _moveDuration = seconds; }
    float Radius() const { return _radius; }

    void Initialize(StrikerView& strikerView, float radius);

    // The slider value becomes `sliderValue` and the striker stands on the line's place of it.
    void SetPosition(float sliderValue, bool callOverlapUpdate);
    // The same for the slider value of `position.x`; y and z do not count.
    void SetPosition(eng::Vec3 position, bool callOverlapUpdate);
    eng::Vec3 GetStartPosition();
    // The free place nearest to the line's place of `startSliderValue`. When the whole line is blocked
    // that place itself comes back, overlap and all: there is nowhere better to stand.
    eng::Vec3 GetFreePosition(float startSliderValue);
    // Whether the striker, where its view stands now, overlaps a piece.
    bool IsOverlap();
    eng::Tween SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate);
    eng::Tween SetPositionTween(eng::Vec3 position, float duration, bool callOverlapUpdate);
    // Slides to the free place nearest to where the striker stands; a cancellation ends it quietly.
    eng::Task<> MoveToFreePosition(eng::CancellationToken ct);

private:
    bool IsOverlap(eng::Vec2 position);
    float GetNearestFreeXPosition(eng::Vec3 currentPosition, DirectionType directionType);
    void UpdateOverlapState();
    SliderStrikerModule& RequireSliderModule() const;

    eng::Ref<SliderStrikerModule> _sliderModule;
    float _moveDuration = 0.2f;
    eng::Ref<StrikerView> _strikerView;
    float _radius = 0;
    std::array<eng::Collider2D*, 1> _colliderResults{};
    eng::QueryFilter2D _colliderFilter;
};

}  // namespace carrom
