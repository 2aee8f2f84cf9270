/*
 * Plays a puck entry from the pieces it was credited with. The large reveal and both turns share
 * one path: take the credit, fill the card with the puck as it stood before the pieces, let the
 * base class play the face, then run the bar, the unlock and the leftover pieces. The small
 * summary reads the live puck instead and only shows it.
 */
#include "chests/cards/PucksRewardCard.h"

#include "engine/tween/Tweens.h"
#include "foundation/game/InventoryItem.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {

PucksRewardCard::Shown PucksRewardCard::Now() const {
    if (!_upgradeEngine) return {};
    PucksViewInfo puck = _upgradeEngine->GetPuckData(_skin);
    return {puck.Level, puck.OldPieces, puck.UnlockPieces};
}

// Only the level and the piece counts come from the argument; title, rarity and unlock reward are
// read live. A puck that the credit has already unlocked can so still appear locked until its
// animation has run.
void PucksRewardCard::SetRewardValues(const Shown& puck) {
    SetAmountText(ChestItem().Amount);
    PucksViewInfo info = _upgradeEngine ? _upgradeEngine->GetPuckData(_skin) : PucksViewInfo{};
    SetDescription(info.Title, info.Rarity);
    if (puck.level != 0) {
        SetBackground(true);
        Show(View->PowerPoints(), false);
        Show(View->ProgressContainer(), false);
    } else {
        SetInitialProgress(puck.oldPieces, puck.unlockPieces);
        // UnlockCardAsync leaves the slider and the power points at scale 0, so a card that is set
        // up again needs both back at 1.
        SetScale(SliderObject(), 1);
        Show(View->ProgressContainer(), true);
        SetScale(View->PowerPoints(), 1);
        SetBackground(false);
        SetPowerPointsText(info.UnlockReward);
        Show(View->PowerPoints(), true);
    }
    auto sprite = _skinInfo ? _skinInfo->GetPuckSprite(_skin) : nullptr;
    for (auto& image : _images)
        if (image) image->SetSprite(sprite);
}

eng::Task<> PucksRewardCard::ShowSmallRewardAsync(eng::CancellationToken ct) {
    // The summary shows the puck as the reveal left it and gives nothing.
    SetRewardValues(Now());
    co_await RewardCard::ShowSmallRewardAsync(ct);
    OnAnimation(false);
}

eng::Task<> PucksRewardCard::ShowLargeRewardAsync(eng::CancellationToken ct) {
    PieceCredit credit = TakeCredit();
    SetRewardValues(Before(credit));
    co_await RewardCard::ShowLargeRewardAsync(ct);
    co_await ShowPuckProgressAsync(credit, ct);
    OnAnimation(false);
}

eng::Task<> PucksRewardCard::TurnAsync(bool small, eng::CancellationToken ct) {
    PieceCredit credit = TakeCredit();
    SetRewardValues(Before(credit));
    if (small)
        co_await RewardCard::TurnExtraToRewardSmallAsync(ct);
    else
        co_await RewardCard::TurnExtraToRewardBigAsync(ct);
    co_await ShowPuckProgressAsync(credit, ct);
    OnAnimation(false);
}

eng::Task<> PucksRewardCard::TurnExtraToRewardSmallAsync(eng::CancellationToken ct) {
    return TurnAsync(true, std::move(ct));
}

eng::Task<> PucksRewardCard::TurnExtraToRewardBigAsync(eng::CancellationToken ct) {
    return TurnAsync(false, std::move(ct));
}

// Runs on a copy of the credit: collect all may set the card up for its next entry meanwhile.
eng::Task<> PucksRewardCard::ShowPuckProgressAsync(PieceCredit credit, eng::CancellationToken ct) {
    if (!credit.credited) co_return;
    if (credit.levelBefore == 0) {
        // With 7 pieces before, 5 won and a target of 10, the bar is asked to go to 12 of 10.
        co_await SetProgressBarAsync(credit.piecesBefore + credit.pieces, credit.target, ct);
        if (credit.unlocked) {
            // The points are collected before UnlockCardAsync shrinks the object that shows them.
            co_await CollectPowerPointsAsync(credit, ct);
            co_await UnlockCardAsync(ct);
        }
    }
    // Outside the level check, because an owned puck has no bar to fill and comes straight here.
    if (credit.repeatedPieces > 0) OnExtraCoins(credit.repeatedPieces, true);
}

eng::Task<> PucksRewardCard::UnlockCardAsync(eng::CancellationToken ct) {
    auto background = BackgroundToWhiteAsync(ct);
    auto slider = ScaleAsync(SliderObject(), 0, eng::Ease::InBack, ct);
    auto points = ScaleAsync(View->PowerPoints(), 0, eng::Ease::InBack, ct);
    co_await background;
    co_await slider;
    co_await points;
}

}  // namespace carrom
