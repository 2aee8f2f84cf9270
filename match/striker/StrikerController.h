#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "foundation/game/StrikerParameters.h"
#include "match/table/PhysicsFramesData.h"

namespace eng {
class Sprite;
}

namespace carrom {

class AimController;
class PhysicsFrameRecorder;
class PositionStrikerModule;
class SliderStrikerModule;
class SliderView;
class StrikerAnimator;
class StrikerLine;
class StrikerView;
struct PuckPhysicsTemplate;

// One side's striker: placed on the side's baseline at the start of a turn, aimed, released (the whole
// shot is simulated and recorded inside the release) and hidden at the end of the turn.
class StrikerController : public eng::Component {
public:
    using PhysicsFrameDelegate = std::function<void(const PhysicsFramesData& framesData)>;

    // A release that made a shot, with its recording.
    eng::Event<const PhysicsFramesData&> OnRelease;

    carrom::StrikerView& StrikerView() const;
    carrom::AimController& AimController() const;
    PositionStrikerModule& PositionModule() const;
    SliderStrikerModule& SliderModule() const;
    const StrikerParameters& Data() const { return _data; }
    const eng::CancellationToken& TurnCancellationToken() const { return _turnCancellationToken; }

    // What the scene's builder wires.
    void SetStrikerView(carrom::StrikerView& strikerView);
    void SetAimController(carrom::AimController& aimController);
    void SetPositionModule(PositionStrikerModule& positionModule);
    void SetSliderModule(SliderStrikerModule& sliderModule);
    // The striker's body template; its circle is the striker of the overlap tests.
    void SetPuckPhysicsTemplate(std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate);
    bool UseForceLevel() const { return _useForceLevel; }
    void SetUseForceLevel(bool value) { _useForceLevel = value; }
    void SetAnimator(StrikerAnimator& animator);
    StrikerAnimator* Animator() const { return _animator.Get(); }
    void SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder);

    // The side's baseline and slider (none for the opponent).
    virtual void Construct(StrikerLine& strikerLine, SliderView* sliderView);
    virtual void Initialize();
    virtual void SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite);
    virtual void OnStartTurn(eng::CancellationToken turnCancellationToken);
    virtual void OnFinishTurn();
    virtual eng::Task<> HideAsync(eng::CancellationToken ct);

    void SetData(const StrikerParameters& data);
    // On the free place nearest to the middle of the baseline.
    eng::Task<> PlaceStrikerAsync(eng::CancellationToken ct);
    eng::Task<> PlaceStrikerAsync(eng::Vec3 position, eng::CancellationToken ct);
    void SetAimDirection(eng::Vec2 direction, bool interpolate);
    eng::Tween SetAimDirectionTween(eng::Vec2 direction, float duration);
    // The shot from where the striker stands with the present aim; none when the pull is too short.
    std::optional<PhysicsFramesData> ReleaseStriker(bool callEvent);
    // The shot from the baseline place of `sliderValue` with the aim `direction`.
    std::optional<PhysicsFramesData> ReleaseStriker(float sliderValue, eng::Vec2 direction, bool callEvent);

protected:
    StrikerController() = default;

private:
    eng::Ref<carrom::StrikerView> _strikerView;
    eng::Ref<carrom::AimController> _aimController;
    eng::Ref<PositionStrikerModule> _positionModule;
    eng::Ref<SliderStrikerModule> _sliderModule;
    std::shared_ptr<const PuckPhysicsTemplate> _puckPhysicsTemplate;
    bool _useForceLevel = true;
    eng::Ref<StrikerAnimator> _animator;
    eng::Ref<PhysicsFrameRecorder> _physicsFrameRecorder;
    StrikerParameters _data;
    eng::CancellationToken _turnCancellationToken;
};

}  // namespace carrom
