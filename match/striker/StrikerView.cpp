/*
 * Sets up the power emblem and the state animators and routes state changes to the animators by
 * type. SetPowerView and SetStates have to come before Initialize, which sets up only what is
 * known by then.
 */
#include "match/striker/StrikerView.h"

#include "engine/core/SceneObject.h"
#include "match/striker/PowerView.h"
#include "match/striker/StrikerStateAnimator.h"

namespace carrom {

void StrikerView::SetPowerView(carrom::PowerView& powerView) {
    _powerView = powerView;
}

void StrikerView::SetStates(std::vector<StrikerStateAnimator*> states) {
    _states.clear();
    for (StrikerStateAnimator* state : states)
        if (state) _states.emplace_back(state);
}

void StrikerView::Initialize() {
    GetObject().SetActive(false);
    if (carrom::PowerView* power = _powerView.Get()) power->Initialize();
    for (const auto& state : _states)
        if (state) state->Initialize(*this);
}

void StrikerView::SetState(StrikerStateType stateType, bool value) {
    for (const auto& state : _states) {
        if (state && state->StateType() == stateType) {
            state->SetActive(value);
            // Stops at the first match, so a second animator of the same type gets no value
            // through here.
            return;
        }
    }
}

void StrikerView::ResetStates() {
    for (const auto& state : _states)
        if (state) state->ResetState();
}

}  // namespace carrom
