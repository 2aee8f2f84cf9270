/*
 * Adapts the board's animator to the animation interface, keeping a reference to the animator and
 * owning the table model it reads.
 */
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "match/flow/IPucksAnimation.h"

namespace carrom {

class GameModel;
class PucksAnimator;
class TableGameModel;

// The board's piece animations over the match's game model.
class PucksAnimatorAnimation final : public IPucksAnimation {
public:
    PucksAnimatorAnimation(PucksAnimator& animator, std::shared_ptr<GameModel> gameModel);
    // Needs a body elsewhere: TableGameModel is only declared here, and deleting it takes the full
    // type.
    ~PucksAnimatorAnimation() override;

    eng::Task<> AnimateApply(eng::CancellationToken ct) override;
    eng::Task<> AnimateReturn(eng::CancellationToken ct) override;

private:
    eng::Ref<PucksAnimator> _animator;
    std::unique_ptr<TableGameModel> _tableModel;
};

}  // namespace carrom
