/*
 * Builds one tween per piece and joins them into a single sequence, so all pieces move at once and
 * the caller awaits one task. The return path first awaits a search for free spots and only then
 * builds its tweens. Both animations end at once when there is nothing to move.
 */
#include "match/table/PucksAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "match/table/FreePuckPositionController.h"
#include "match/table/ITableGameModel.h"
#include "match/table/PuckView.h"

namespace carrom {

eng::Task<> PucksAnimator::AnimateApply(std::vector<ITablePlayer*> players, eng::CancellationToken ct) {
    eng::Sequence sequence;
    for (ITablePlayer* player : players) {
        eng::Vec3 avatar = player->AvatarPosition();
        for (PuckView* view : player->PucksForApply()) {
            // Created only for the first piece found, so an empty sequence below means that nobody
            // won anything.
            if (sequence.IsEmpty()) sequence = eng::Tweens::CreateSequence();
            auto flight = eng::Tweens::CreateSequence();
            flight.Append(eng::Tweens::Move(view->GetTransform(), avatar, _moveDuration));
            flight.Join(view->HideTween(FadeDuration));
            sequence.Join(flight);
        }
    }
    if (sequence.IsEmpty()) co_return;
    co_await sequence.AwaitAsync(ct);
}

eng::Task<> PucksAnimator::AnimateReturn(ITableGameModel& gameModel, eng::CancellationToken ct) {
    // Everything read from the model is read now, before the search's frames.
    std::vector<PuckView*> returned;
    for (ITablePlayer* player : gameModel.Players())
        for (PuckView* view : player->PucksForReturn()) returned.push_back(view);
    if (returned.empty()) co_return;

    FreePuckPositionController* positions = _freePuckPositionController.Get();
    if (!positions) co_return;
    positions->Setup();
    eng::Ref<PucksAnimator> self(this);
    // A piece can be destroyed while the search runs. It is then skipped but keeps its index, so
    // the others still get their own spots.
    std::vector<eng::Ref<PuckView>> views(returned.begin(), returned.end());
    std::vector<eng::Vec2> spots = co_await positions->GetFreePositions(static_cast<int>(returned.size()), ct);
    if (ct.IsCancellationRequested() || !self || spots.size() != views.size()) co_return;

    auto sequence = eng::Tweens::CreateSequence();
    for (size_t i = 0; i < views.size(); ++i)
        if (PuckView* view = views[i].Get()) sequence.Join(ReturnPuckTween(*view, spots[i]));
    co_await sequence.AwaitAsync(ct);
}

eng::Sequence PucksAnimator::ReturnPuckTween(PuckView& view, eng::Vec2 spot) {
    eng::Ref<PuckView> ref(view);
    auto sequence = eng::Tweens::CreateSequence();
    sequence.Append(eng::Tweens::Move(view.GetTransform(), {spot.x, spot.y, 0}, _moveDuration));
    sequence.Join(view.ShowTween(FadeDuration));
    // The reset waits for the end of the flight because it puts the body where the view is; run
    // earlier, it would leave the body short of the spot.
    sequence.AppendCallback([ref] {
        if (ref) ref->ResetPuck();
    });
    return sequence;
}

void PucksAnimator::SetFreePuckPositionController(FreePuckPositionController& controller) {
    _freePuckPositionController = controller;
}

}  // namespace carrom
