/*
 * Hands the two piece animations on to the board's animator, feeding it from one table model built
 * over the match's game model.
 */
#include "match/flow/PucksAnimatorAnimation.h"

#include "match/gameplay/GameModel.h"
#include "match/gameplay/TableGameModel.h"
#include "match/table/PucksAnimator.h"

namespace carrom {

PucksAnimatorAnimation::PucksAnimatorAnimation(PucksAnimator& animator, std::shared_ptr<GameModel> gameModel)
    : _animator(&animator), _tableModel(std::make_unique<TableGameModel>(std::move(gameModel))) {}

// Defaulted here, where TableGameModel is complete, as the unique_ptr needs to delete it.
PucksAnimatorAnimation::~PucksAnimatorAnimation() = default;

eng::Task<> PucksAnimatorAnimation::AnimateApply(eng::CancellationToken ct) {
    // Without an animator the task ends at once, so an awaiting caller carries on.
    if (!_animator) co_return;
    co_await _animator->AnimateApply(_tableModel->Players(), ct);
}

eng::Task<> PucksAnimatorAnimation::AnimateReturn(eng::CancellationToken ct) {
    if (!_animator) co_return;
    co_await _animator->AnimateReturn(*_tableModel, ct);
}

}  // namespace carrom
