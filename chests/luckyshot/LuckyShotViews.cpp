/*
 * Puts the state of a LuckyShotInfo on the play buttons, the reward rows and the golden rim. The
 * Setup methods copy the values once and do not watch for changes, so they must be called again
 * after a shot is spent or bought. Parts are held as references and checked before use, so a
 * missing one is passed over. Only ModeTransition can run over time, with its fade kept in
 * _transition.
 */
#include "chests/luckyshot/LuckyShotViews.h"

#include "engine/tween/Tweens.h"
#include "match/ui/GameMessagePopup.h"

namespace carrom {

void PlayButton::Setup(const LuckyShotInfo& info) {
    const LuckyShotStatus status = info.Status();
    if (auto* label = _labelText.Get())
        for (const TextInfo& textInfo : _textInfos)
            if (textInfo.status == status) {
                label->SetPlainText(textInfo.text);
                break;
            }
    // The count is written even at zero, when the counter itself is hidden.
    const int owned = info.PremiumShotsAmount();
    if (auto* counter = _counterRoot.Get()) counter->SetActive(owned > 0);
    if (auto* text = _counterText.Get()) text->SetPlainText(std::to_string(owned));
}

void RewardView::Setup(const RewardConfig& rewardConfig) {
    // The first view of the matching zone takes the reward. If two rewards name the same zone, the
    // later one stays on show.
    for (const RewardData& reward : rewardConfig.Rewards())
        for (const ViewInfo& viewInfo : _viewInfos)
            if (viewInfo.zoneType == reward.zoneType) {
                if (auto* view = viewInfo.currencyView.Get()) view->SetData(reward.currencyReward, false);
                break;
            }
}

void PlayPopup::Setup(const LuckyShotInfo& info) {
    if (auto* rewards = _rewardView.Get()) rewards->Setup(info.GetRewardConfig());
}

void LuckyShotView::SetParts(const Parts& parts) {
    _topRewardPanel = parts.topRewardPanel;
    _playButton = parts.playButton;
    _goldenShotBackground = parts.goldenShotBackground;
    _playPopup = parts.playPopup;
    _premiumPlayPopup = parts.premiumPlayPopup;
    _resultPopup = parts.resultPopup;
    _backButton = parts.backButton;
}

float LuckyShotView::GoldenBackgroundAlpha() const {
    auto* background = _goldenShotBackground.Get();
    return background ? background->GetColor().a : 0;
}

void LuckyShotView::ModeTransition(bool isPremium, bool isAnimation) {
    auto* background = _goldenShotBackground.Get();
    if (!background) return;
    const float alpha = isPremium ? 1.0f : 0.0f;
    // Stopped before either branch, or a fade still running would overwrite the alpha set at once
    // below.
    _transition.Kill();
    if (!isAnimation) {
        eng::Color color = background->GetColor();
        color.a = alpha;
        background->SetColor(color);
        return;
    }
    // The fade's callbacks hold this reference, not the plain pointer, since the renderer may be
    // destroyed while they are still in use.
    eng::Ref<eng::SpriteRenderer> image(background);
    _transition = eng::Tweens::Fade([image]() -> eng::Color { return image ? image->GetColor() : eng::Color{}; },
                                    [image](eng::Color color) {
                                        if (image) image->SetColor(color);
                                    },
                                    alpha, ModeTransitionSeconds);
    _transition.SetLink(eng::Ref<eng::SceneObject>(background->GetObject()));
}

}  // namespace carrom
