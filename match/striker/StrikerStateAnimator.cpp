/*
 * Passes a value to the derived animator only when it is new; with nothing remembered yet, even
 * false is passed on.
 */
#include "match/striker/StrikerStateAnimator.h"

#include "match/striker/StrikerView.h"

namespace carrom {

void StrikerStateAnimator::Initialize(carrom::StrikerView& strikerView) {
    _strikerView = strikerView;
}

void StrikerStateAnimator::SetActive(bool value) {
    if (_stateValue.has_value() && *_stateValue == value) return;
    SetActiveInternal(value);
    _stateValue = value;
}

void StrikerStateAnimator::ResetState() {
    OnResetState();
    _stateValue.reset();
}

}  // namespace carrom
