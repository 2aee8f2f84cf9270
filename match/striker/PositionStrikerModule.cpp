/*
 * Keeps the striker's place and its slider value in step, and searches along the line for a free
 * spot. Moves, direct or tweened, end in the SetPosition that takes a slider value; it stores the
 * value, places the view and, if asked, refreshes the overlap state. The search probes to the left
 * and to the right with circle queries, which share the single slot of _colliderResults. The
 * slider module and Initialize have to be in place before the striker is moved or a place is
 * sought.
 */
#include "match/striker/PositionStrikerModule.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/TaskExtensions.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/StrikerView.h"

namespace carrom {

namespace {

// Limits the probes on each side, so a crowded line cannot keep the search going for long.
constexpr int MaxAttempts = 10;
// Left between the striker and the piece it steps past.
constexpr float Gap = 0.01f;
// Marks a side with no free place; it is passed on unchanged, so an exact comparison is enough.
constexpr float NoFreePlace = std::numeric_limits<float>::max();

}  // namespace

void PositionStrikerModule::SetSliderModule(SliderStrikerModule& sliderModule) {
    _sliderModule = sliderModule;
}

void PositionStrikerModule::Initialize(StrikerView& strikerView, float radius) {
    _strikerView = strikerView;
    // One radius serves both the overlap query and the step past a piece, so the two agree on what
    // touching means.
    _radius = radius;
    // Every layer counts, triggers (the pockets) do not.
    _colliderFilter = eng::QueryFilter2D{};
    _colliderFilter.includeTriggers = false;
}

void PositionStrikerModule::SetPosition(float sliderValue, bool callOverlapUpdate) {
    SliderStrikerModule& slider = RequireSliderModule();
    slider.SetValue(sliderValue);
    if (StrikerView* view = _strikerView.Get()) view->GetTransform().SetPosition(slider.GetPosition(sliderValue));
    if (callOverlapUpdate) UpdateOverlapState();
}

void PositionStrikerModule::SetPosition(eng::Vec3 position, bool callOverlapUpdate) {
    // Going through the slider value puts the striker on the line even when the given point lies
    // off it.
    SetPosition(RequireSliderModule().GetValue(position.x), callOverlapUpdate);
}

eng::Vec3 PositionStrikerModule::GetStartPosition() {
    return GetFreePosition(0.5f);
}

eng::Vec3 PositionStrikerModule::GetFreePosition(float startSliderValue) {
    eng::Vec3 start = RequireSliderModule().GetPosition(startSliderValue);
    float left = GetNearestFreeXPosition(start, DirectionType::Left);
    float right = GetNearestFreeXPosition(start, DirectionType::Right);
    if (left == NoFreePlace && right == NoFreePlace) return start;
    // A blocked side is enormously far away, so the other side wins by itself. From x = 0 with
    // free places at -0.3 and 0.2 the choice is 0.2; a tie goes to the right.
    float chosen = std::fabs(start.x - left) < std::fabs(start.x - right) ? left : right;
    return {chosen, start.y, start.z};
}

bool PositionStrikerModule::IsOverlap() {
    StrikerView* view = _strikerView.Get();
    if (!view) return false;
    return IsOverlap(view->GetTransform().Position().XY());
}

bool PositionStrikerModule::IsOverlap(eng::Vec2 position) {
    // Cleared so that no collider from an earlier query is left in the slot.
    _colliderResults[0] = nullptr;
    return eng::PhysicsWorld2D::Current().OverlapCircle(position, _radius, _colliderFilter, _colliderResults) > 0;
}

float PositionStrikerModule::GetNearestFreeXPosition(eng::Vec3 currentPosition, DirectionType directionType) {
    float sign = directionType == DirectionType::Left ? -1.0f : 1.0f;
    SliderStrikerModule& slider = RequireSliderModule();
    float x = currentPosition.x;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        if (!IsOverlap({x, currentPosition.y})) return x;
        auto* circle = dynamic_cast<eng::CircleCollider2D*>(_colliderResults[0]);
        // Only round pieces can be stepped past; anything else keeps the striker where it is.
        if (!circle) return x;
        eng::Vec3 centre = circle->GetTransform().Position();
        float reach = circle->Radius() + _radius;
        float dy = currentPosition.y - centre.y;
        // Steps to where the two circles just touch at this height, plus the gap. With a reach of
        // 0.5 and dy of 0.3 the step is sqrt(0.25 - 0.09) = 0.4, so x lands 0.41 from the piece's
        // centre. The fmax keeps the root from a negative number when dy exceeds the reach.
        x = centre.x + sign * (std::sqrt(std::fmax(0.0f, reach * reach - dy * dy)) + Gap);
        // Each step moves further the same way, so once past the end of the line this side is
        // given up.
        if (!slider.IsInRange(x)) return NoFreePlace;
    }
    return x;
}

eng::Tween PositionStrikerModule::SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate) {
    eng::Ref<PositionStrikerModule> self(this);
    // The tween drives the slider value, not the position, so each step goes through SetPosition
    // and the slider view follows the striker.
    return eng::Tweens::To<float>(
               [self] {
                   SliderStrikerModule* slider = self ? self->SliderModule() : nullptr;
                   return slider ? slider->Value() : 0.0f;
               },
               [self, callOverlapUpdate](float value) {
                   if (self) self->SetPosition(value, callOverlapUpdate);
               },
               sliderValue, duration)
        .SetLink(eng::Ref<eng::SceneObject>(GetObject()));
}

eng::Tween PositionStrikerModule::SetPositionTween(eng::Vec3 position, float duration, bool callOverlapUpdate) {
    return SetPositionTween(RequireSliderModule().GetValue(position.x), duration, callOverlapUpdate);
}

eng::Task<> PositionStrikerModule::MoveToFreePosition(eng::CancellationToken ct) {
    eng::Vec3 freePosition = GetFreePosition(RequireSliderModule().Value());
    // Overlap is refreshed at every step, so listeners hear that the striker is clear without
    // waiting for the slide to end.
    eng::Tween tween = SetPositionTween(freePosition, _moveDuration, true);
    co_await TaskExtensions::SafeAsync(tween.AwaitAsync(ct));
}

void PositionStrikerModule::UpdateOverlapState() {
    bool isOverlap = IsOverlap();
    // The view changes before the event goes out, so listeners find it already in its new state.
    if (StrikerView* view = _strikerView.Get()) view->SetState(StrikerStateType::Overlap, isOverlap);
    OnOverlapStateChanged.Raise(isOverlap);
}

// A missing slider module is a setup mistake and throws with the object's name, while a missing
// view is merely skipped elsewhere.
SliderStrikerModule& PositionStrikerModule::RequireSliderModule() const {
    SliderStrikerModule* slider = _sliderModule.Get();
    if (!slider)
        throw std::logic_error("the striker's position module on " + GetObject().Name() + " has no slider module");
    return *slider;
}

}  // namespace carrom
