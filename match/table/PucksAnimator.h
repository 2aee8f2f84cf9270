#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"

namespace carrom {

class FreePuckPositionController;
class ITableGameModel;
class ITablePlayer;
class PuckView;

// After the rules have judged a shot: the pieces each side won fly to its avatar and fade out, and the
// pieces that go back appear on the free spots nearest the centre.
class PucksAnimator final : public eng::Component {
public:
    static constexpr float DefaultMoveDuration = 0.4f;
    static constexpr float FadeDuration = 0.4f;

    void SetFreePuckPositionController(FreePuckPositionController& controller);
    void SetMoveDuration(float seconds) { _moveDuration = seconds; }

    // Cancelling stops the animation where it is and ends the task cancelled.
    eng::Task<> AnimateApply(std::vector<ITablePlayer*> players, eng::CancellationToken ct);
    // The k-th piece of the sides' return lists, in side order, gets the k-th spot found.
    eng::Task<> AnimateReturn(ITableGameModel& gameModel, eng::CancellationToken ct);

private:
    eng::Sequence ReturnPuckTween(PuckView& view, eng::Vec2 spot);

    eng::Ref<FreePuckPositionController> _freePuckPositionController;
    float _moveDuration = DefaultMoveDuration;
};

}  // namespace carrom
