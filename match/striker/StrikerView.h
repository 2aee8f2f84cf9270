#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "match/striker/StrikerStateType.h"
#include "match/table/PuckView.h"

namespace carrom {

class PowerView;
class StrikerStateAnimator;

// The striker piece on screen: a piece view with the power emblem that turns around it and the visual
// states it can show (the overlap warning).
class StrikerView final : public PuckView {
public:
    carrom::PowerView* PowerView() const { return _powerView.Get(); }
    void SetPowerView(carrom::PowerView& powerView);
    void SetStates(std::vector<StrikerStateAnimator*> states);
    const std::vector<eng::Ref<StrikerStateAnimator>>& States() const { return _states; }

    // Hidden until placed; the emblem transparent and turning; the states tied to this view.
    void Initialize();
    // The first state animator of that type takes the value; without one nothing happens.
    void SetState(StrikerStateType stateType, bool value);
    // Every state forgets what it showed, after the view was reset to its normal look.
    void ResetStates();

private:
    eng::Ref<carrom::PowerView> _powerView;
    std::vector<eng::Ref<StrikerStateAnimator>> _states;
};

}  // namespace carrom
