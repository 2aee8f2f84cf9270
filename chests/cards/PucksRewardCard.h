#pragma once
#include <vector>

#include "chests/cards/PiecesRewardCard.h"
#include "engine/ui/Image.h"

namespace carrom {

// The card of a puck entry. A locked puck's pieces count toward its unlock, which pours the puck's
// unlock reward into the power chain; the pieces an owned puck, or an unlock, leaves over are paid as
// coins by the popup.
class PucksRewardCard final : public PiecesRewardCard {
public:
    // Editor values.
    void SetImages(std::vector<eng::Ref<eng::Image>> images) { _images = std::move(images); }

    eng::Task<> ShowSmallRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> ShowLargeRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardSmallAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardBigAsync(eng::CancellationToken ct) override;

private:
    // The puck as it stood before the entry's pieces (a credit) or as it stands now (the summary).
    struct Shown {
        int level = 0;
        int oldPieces = 0;
        int unlockPieces = 0;
    };

    PieceCredit Credit(PieceCredits& credits) override { return credits.CreditPuck(_skin, ChestItem().Amount); }
    void SetRewardValues(const Shown& puck);
    Shown Before(const PieceCredit& credit) const { return {credit.levelBefore, credit.piecesBefore, credit.target}; }
    Shown Now() const;
    eng::Task<> ShowPuckProgressAsync(PieceCredit credit, eng::CancellationToken ct);
    eng::Task<> UnlockCardAsync(eng::CancellationToken ct);
    eng::Task<> TurnAsync(bool small, eng::CancellationToken ct);

    std::vector<eng::Ref<eng::Image>> _images;
};

}  // namespace carrom
