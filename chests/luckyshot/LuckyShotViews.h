#pragma once
#include <string>
#include <vector>

#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/RewardConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/CurrencyView.h"

namespace carrom {

class GameMessagePopup;

// A play button of the lucky shot: its text says what the next shot is, its counter how many golden
// shots are owned.
class PlayButton final : public eng::Component {
public:
    struct TextInfo {
        LuckyShotStatus status = LuckyShotStatus::NotAvailable;
        std::string text;
    };

    void SetParts(eng::Button* button, eng::Text* labelText, eng::SceneObject* counterRoot, eng::Text* counterText) {
        _button = button;
        _labelText = labelText;
        _counterRoot = counterRoot;
        _counterText = counterText;
    }
    void SetTextInfos(std::vector<TextInfo> textInfos) { _textInfos = std::move(textInfos); }
    eng::Button* Button() const { return _button.Get(); }
    eng::Text* LabelText() const { return _labelText.Get(); }
    eng::SceneObject* CounterRoot() const { return _counterRoot.Get(); }

    void Setup(const LuckyShotInfo& info);

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Text> _labelText;
    eng::Ref<eng::SceneObject> _counterRoot;
    eng::Ref<eng::Text> _counterText;
    std::vector<TextInfo> _textInfos;
};

// The gems each ring pays, one currency view per ring.
class RewardView final : public eng::Component {
public:
    struct ViewInfo {
        ZoneType zoneType = ZoneType::None;
        eng::Ref<CurrencyView> currencyView;
    };
    void SetViewInfos(std::vector<ViewInfo> viewInfos) { _viewInfos = std::move(viewInfos); }
    const std::vector<ViewInfo>& ViewInfos() const { return _viewInfos; }

    // Zones without a view are skipped; views without a reward keep what they showed.
    void Setup(const RewardConfig& rewardConfig);

private:
    std::vector<ViewInfo> _viewInfos;
};

// The question before a shot: the table it is played for, a play button and a close control.
class PlayPopup final : public PopupView<> {
public:
    void SetParts(RewardView* rewardView, carrom::PlayButton* playButton) {
        _rewardView = rewardView;
        _playButton = playButton;
    }
    carrom::PlayButton* PlayButton() const { return _playButton.Get(); }
    void Setup(const LuckyShotInfo& info);

private:
    eng::Ref<RewardView> _rewardView;
    eng::Ref<carrom::PlayButton> _playButton;
};

// What the lucky-shot scene shows around the board.
class LuckyShotView final : public eng::Component {
public:
    struct Parts {
        RewardView* topRewardPanel = nullptr;
        carrom::PlayButton* playButton = nullptr;
        // Gilds the table for a golden shot: drawn over the board's wooden edge, faded in and out.
        eng::SpriteRenderer* goldenShotBackground = nullptr;
        carrom::PlayPopup* playPopup = nullptr;
        carrom::PlayPopup* premiumPlayPopup = nullptr;
        GameMessagePopup* resultPopup = nullptr;
        eng::Button* backButton = nullptr;
    };
    static constexpr float ModeTransitionSeconds = 1;

    void SetParts(const Parts& parts);
    RewardView* TopRewardPanel() const { return _topRewardPanel.Get(); }
    carrom::PlayButton* PlayButton() const { return _playButton.Get(); }
    carrom::PlayPopup* PlayPopup() const { return _playPopup.Get(); }
    carrom::PlayPopup* PremiumPlayPopup() const { return _premiumPlayPopup.Get(); }
    GameMessagePopup* ResultPopup() const { return _resultPopup.Get(); }
    eng::Button* BackButton() const { return _backButton.Get(); }
    float GoldenBackgroundAlpha() const;

    void Initialize(const LuckyShotInfo& info) { ModeTransition(info.IsPremium(), false); }
    void ModeTransition(bool isPremium, bool isAnimation);

private:
    eng::Ref<RewardView> _topRewardPanel;
    eng::Ref<carrom::PlayButton> _playButton;
    eng::Ref<eng::SpriteRenderer> _goldenShotBackground;
    eng::Ref<carrom::PlayPopup> _playPopup;
    eng::Ref<carrom::PlayPopup> _premiumPlayPopup;
    eng::Ref<GameMessagePopup> _resultPopup;
    eng::Ref<eng::Button> _backButton;
    eng::Tween _transition;
};

}  // namespace carrom
