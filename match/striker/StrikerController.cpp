/*
 * Runs one side's striker by passing the work to its wired parts: the position module for its
 * place, the aim controller for direction and force, the animator for coming and going, and the
 * recorder for the shot. The parts must be set before Construct and Initialize are called. In a
 * turn the striker is placed, aimed and released, where the release sets the velocity and records
 * the whole shot before it returns.
 */
#include "match/striker/StrikerController.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "match/striker/AimController.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/PowerView.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/StrikerAnimator.h"
#include "match/striker/StrikerView.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PuckPhysicsTemplate.h"

namespace carrom {

namespace {

// Turns a missing part into an exception that names the striker's object and the part, instead of
// a null dereference further on.
template <class T>
T& Require(const eng::Ref<T>& ref, const eng::Component& owner, const char* what) {
    T* target = ref.Get();
    if (!target) throw std::logic_error(std::string("the striker ") + owner.GetObject().Name() + " has no " + what);
    return *target;
}

// A striker without an emblem is allowed, so a null one is skipped rather than reported.
void SetEmblemActive(carrom::StrikerView& view, bool value) {
    if (PowerView* power = view.PowerView()) power->SetActive(value);
}

}  // namespace

carrom::StrikerView& StrikerController::StrikerView() const {
    return Require(_strikerView, *this, "view");
}

carrom::AimController& StrikerController::AimController() const {
    return Require(_aimController, *this, "aim controller");
}

PositionStrikerModule& StrikerController::PositionModule() const {
    return Require(_positionModule, *this, "position module");
}

SliderStrikerModule& StrikerController::SliderModule() const {
    return Require(_sliderModule, *this, "slider module");
}

void StrikerController::SetStrikerView(carrom::StrikerView& strikerView) {
    _strikerView = strikerView;
}

void StrikerController::SetAimController(carrom::AimController& aimController) {
    _aimController = aimController;
}

void StrikerController::SetPositionModule(PositionStrikerModule& positionModule) {
    _positionModule = positionModule;
}

void StrikerController::SetSliderModule(SliderStrikerModule& sliderModule) {
    _sliderModule = sliderModule;
}

void StrikerController::SetPuckPhysicsTemplate(std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate) {
    _puckPhysicsTemplate = std::move(bodyTemplate);
}

void StrikerController::SetAnimator(StrikerAnimator& animator) {
    _animator = animator;
}

void StrikerController::SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder) {
    _physicsFrameRecorder = recorder;
}

void StrikerController::Construct(StrikerLine& strikerLine, SliderView* sliderView) {
    SliderModule().Construct(strikerLine, sliderView);
}

void StrikerController::Initialize() {
    StrikerView().Initialize();
    AimController().Initialize();
    // Without a body template the radius is 0, which leaves the position module a striker with no
    // extent.
    float radius = _puckPhysicsTemplate ? _puckPhysicsTemplate->Radius() : 0.0f;
    PositionModule().Initialize(StrikerView(), radius);
}

void StrikerController::SetSprite(std::shared_ptr<eng::Sprite> sprite, std::shared_ptr<eng::Sprite> powerSprite) {
    // A skin without a picture must never leave the striker blank: it keeps the face it was built with.
    if (sprite) StrikerView().SetSprite(std::move(sprite), true);
    if (PowerView* power = StrikerView().PowerView(); power && powerSprite) power->SetSprite(std::move(powerSprite));
}

// The aim part is handed on at once; the force part stays in `_data` and is read at the release.
void StrikerController::SetData(const StrikerParameters& data) {
    _data = data;
    AimController().SetData(data.Aim);
}

eng::Task<> StrikerController::PlaceStrikerAsync(eng::CancellationToken ct) {
    // 0.5 is the middle of the baseline, from which the search for a free place starts.
    eng::Vec3 place = PositionModule().GetFreePosition(0.5f);
    co_await PlaceStrikerAsync(place, std::move(ct));
}

eng::Task<> StrikerController::PlaceStrikerAsync(eng::Vec3 position, eng::CancellationToken ct) {
    // The controller may be gone by the time the slide ends, so this reference is checked before
    // any member is used again.
    eng::Ref<StrikerController> self(this);
    carrom::StrikerView& view = StrikerView();
    // The reset comes before the animator, which then makes the sprites transparent for the fade.
    view.ResetPuck();
    // The reset whitened the face, so a warning shown before the reset no longer stands.
    view.ResetStates();
    co_await Require(_animator, *this, "animator").ShowAsync(view, {position.x, position.y}, ct);
    // A slide cut short does not reach the position module, which takes the new place only after
    // the striker has arrived.
    if (!self || ct.IsCancellationRequested()) co_return;
    PositionModule().SetPosition(position, false);
}

void StrikerController::OnStartTurn(eng::CancellationToken turnCancellationToken) {
    _turnCancellationToken = std::move(turnCancellationToken);
    SetEmblemActive(StrikerView(), true);
}

void StrikerController::OnFinishTurn() {
    AimController().Clear();
}

eng::Task<> StrikerController::HideAsync(eng::CancellationToken ct) {
    carrom::StrikerView& view = StrikerView();
    // Physics goes off before the slide, because the animator moves the transform directly.
    view.SetPhysicsEnabled(false);
    SetEmblemActive(view, false);
    co_await Require(_animator, *this, "animator").HideAsync(view, std::move(ct));
}

void StrikerController::SetAimDirection(eng::Vec2 direction, bool interpolate) {
    carrom::AimController& aim = AimController();
    aim.SetDirection(direction, interpolate);
    // The emblem shows while the striker waits and while the pull is too short, and goes once a shot
    // would happen.
    SetEmblemActive(StrikerView(), !aim.IsEnoughForce());
}

// Each step goes through SetAimDirection, so the emblem keeps up with the force on the way.
// Interpolation is off since the tween already spreads the change over time. If the controller is
// gone, the getter gives zero and the setter does nothing.
eng::Tween StrikerController::SetAimDirectionTween(eng::Vec2 direction, float duration) {
    eng::Ref<StrikerController> self(this);
    return eng::Tweens::To<eng::Vec2>([self] { return self ? self->AimController().Direction() : eng::Vec2{}; },
                                      [self](eng::Vec2 value) {
                                          if (self) self->SetAimDirection(value, false);
                                      },
                                      direction, duration)
        .SetLink(eng::Ref<eng::SceneObject>(GetObject()));
}

std::optional<PhysicsFramesData> StrikerController::ReleaseStriker(bool callEvent) {
    return ReleaseStriker(SliderModule().Value(), AimController().Direction(), callEvent);
}

// Place and aim are applied before the force is tested, so a pull that is too short returns
// nothing, sets no velocity and raises no event, yet leaves the striker at the new place with the
// new aim.
std::optional<PhysicsFramesData> StrikerController::ReleaseStriker(float sliderValue, eng::Vec2 direction,
                                                                   bool callEvent) {
    PositionModule().SetPosition(sliderValue, false);
    SetAimDirection(direction, false);
    carrom::AimController& aim = AimController();
    if (!aim.IsEnoughForce()) return std::nullopt;
    PhysicsFrameRecorder& recorder = Require(_physicsFrameRecorder, *this, "physics frame recorder");
    eng::Vec2 velocity = aim.GetTotalForce(_data.Force, _useForceLevel);
    // The velocity must be set before Record, which plays the shot out from this state.
    StrikerView().SetupPhysicsForTurn(velocity);
    PhysicsFramesData frames = recorder.Record();
    // Listeners get a reference to a local recording, so one that needs it after the call must
    // copy it. Without `callEvent` only the caller receives the shot.
    if (callEvent) OnRelease.Raise(frames);
    return frames;
}

}  // namespace carrom
