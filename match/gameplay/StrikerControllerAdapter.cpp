/*
 * Passes a side's calls on to its striker component, which is looked up anew on each call because
 * it can disappear in between. Setup calls, GetFreePosition and SetPosition go through Require and
 * throw when it is gone. The other calls fall back to a harmless result: nothing done, a completed
 * task, an empty tween, a null view or default data. Calls about position are routed to the
 * striker's position module.
 */
#include "match/gameplay/StrikerControllerAdapter.h"

#include <stdexcept>
#include <utility>

#include "match/striker/PositionStrikerModule.h"
#include "match/striker/StrikerController.h"
#include "match/striker/StrikerView.h"

namespace carrom {

StrikerControllerAdapter::StrikerControllerAdapter(eng::Ref<StrikerController> striker)
    : _striker(std::move(striker)) {}

// The returned reference is meant for immediate use; keeping it would outlast the check made here.
StrikerController& StrikerControllerAdapter::Require() const {
    StrikerController* striker = _striker.Get();
    if (!striker) throw std::logic_error("the side's striker is gone");
    return *striker;
}

void StrikerControllerAdapter::Construct(StrikerLine* strikerLine, SliderView* sliderView) {
    // The baseline is passed on as a reference, so null has to be stopped before the dereference.
    // The slider stays a pointer because the opponent has none.
    if (!strikerLine) throw std::invalid_argument("a side's striker needs its baseline");
    Require().Construct(*strikerLine, sliderView);
}

void StrikerControllerAdapter::Initialize() {
    Require().Initialize();
}

eng::Subscription StrikerControllerAdapter::SubscribeRelease(ReleaseHandler handler) {
    // The handler hangs on the component's own release event; the caller detaches it by disposing
    // of the returned subscription.
    return Require().OnRelease.Subscribe(std::move(handler));
}

void StrikerControllerAdapter::SetSprite(std::shared_ptr<eng::Sprite> sprite,
                                         std::shared_ptr<eng::Sprite> powerSprite) {
    Require().SetSprite(std::move(sprite), std::move(powerSprite));
}

void StrikerControllerAdapter::SetData(const StrikerParameters& data) {
    Require().SetData(data);
}

const StrikerParameters& StrikerControllerAdapter::Data() const {
    StrikerController* striker = _striker.Get();
    // The fallback is a member because the result is a reference, and a local object would be dead
    // on return.
    return striker ? striker->Data() : _noData;
}

eng::Task<> StrikerControllerAdapter::PlaceStrikerAsync(eng::CancellationToken ct) {
    StrikerController* striker = _striker.Get();
    // A completed task lets PrepareTurnAsync carry on to OnStartTurn, which then does nothing
    // either.
    if (!striker) return eng::Task<>::CompletedTask();
    return striker->PlaceStrikerAsync(std::move(ct));
}

void StrikerControllerAdapter::OnStartTurn(eng::CancellationToken turnCancellationToken) {
    if (StrikerController* striker = _striker.Get()) striker->OnStartTurn(std::move(turnCancellationToken));
}

void StrikerControllerAdapter::OnFinishTurn() {
    if (StrikerController* striker = _striker.Get()) striker->OnFinishTurn();
}

eng::Task<> StrikerControllerAdapter::HideAsync(eng::CancellationToken ct) {
    StrikerController* striker = _striker.Get();
    if (!striker) return eng::Task<>::CompletedTask();
    return striker->HideAsync(std::move(ct));
}

eng::Tween StrikerControllerAdapter::SetAimDirectionTween(eng::Vec2 direction, float duration) {
    StrikerController* striker = _striker.Get();
    // The empty tween keeps the return type uniform, so the caller needs no separate check for a
    // missing striker.
    return striker ? striker->SetAimDirectionTween(direction, duration) : eng::Tween();
}

eng::Tween StrikerControllerAdapter::SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate) {
    StrikerController* striker = _striker.Get();
    return striker ? striker->PositionModule().SetPositionTween(sliderValue, duration, callOverlapUpdate)
                   : eng::Tween();
}

PuckView* StrikerControllerAdapter::StrikerView() {
    StrikerController* striker = _striker.Get();
    return striker ? &striker->StrikerView() : nullptr;
}

eng::Vec3 StrikerControllerAdapter::GetFreePosition(float startSliderValue) {
    // No neutral position could stand for a missing striker, so this throws instead of returning a
    // default.
    return Require().PositionModule().GetFreePosition(startSliderValue);
}

void StrikerControllerAdapter::SetPosition(eng::Vec3 position, bool callOverlapUpdate) {
    Require().PositionModule().SetPosition(position, callOverlapUpdate);
}

}  // namespace carrom
