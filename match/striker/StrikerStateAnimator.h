#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/striker/StrikerStateType.h"

namespace carrom {

class StrikerView;

// Shows one visual state of a striker. A value is applied only when it differs from the last one, so
// asking for the same state again starts nothing new.
class StrikerStateAnimator : public eng::Component {
public:
    StrikerStateType StateType() const { return _stateType; }
    void SetStateType(StrikerStateType stateType) { _stateType = stateType; }
    carrom::StrikerView* StrikerView() const { return _strikerView.Get(); }

    virtual void Initialize(carrom::StrikerView& strikerView);
    void SetActive(bool value);
    // Forgets the last value: the striker was reset to its normal look behind the animator's back.
    void ResetState();
    std::optional<bool> StateValue() const { return _stateValue; }

protected:
    StrikerStateAnimator() = default;
    virtual void SetActiveInternal(bool value) = 0;
    virtual void OnResetState() {}

private:
    StrikerStateType _stateType = StrikerStateType::None;
    eng::Ref<carrom::StrikerView> _strikerView;
    std::optional<bool> _stateValue;
};

}  // namespace carrom
