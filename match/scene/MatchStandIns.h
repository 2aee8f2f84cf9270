#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "match/flow/IGameFlowTextConfig.h"
#include "match/flow/IGameLeavePopups.h"
#include "match/flow/IGameMessagePopup.h"
#include "match/gameplay/IClassicScoreView.h"
#include "match/gameplay/IFreestyleScoreView.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/IHintBubbleController.h"
#include "match/gameplay/IHintTextConfig.h"
#include "match/gameplay/IItemDataProvider.h"
#include "match/gameplay/IPlayerView.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/IStartGameMessage.h"
#include "match/gameplay/ITimerObject.h"

namespace eng {
class Text;
}

namespace carrom {

// Plain views of the match screen: each writes what it shows into one text on the screen (when it has
// one) and keeps it, so the match runs with the screen's own views still missing.
class TextLine {
public:
    void SetLabel(eng::Text* label);
    void Show(std::string text);
    const std::string& Shown() const { return _shown; }

private:
    eng::Ref<eng::Text> _label;
    std::string _shown;
};

class TextPlayerView final : public IPlayerView, public TextLine {
public:
    void Initialize(const ProfileData& profileData) override;
    void SetActive(bool value, bool animate) override;
    eng::Vec3 AvatarPosition() const override { return _avatarPosition; }
    void SetAvatarPosition(eng::Vec3 position) { _avatarPosition = position; }
    bool IsActive() const { return _active; }

private:
    std::string _name;
    bool _active = false;
    eng::Vec3 _avatarPosition;
};

class TextClassicScoreView final : public IClassicScoreView, public TextLine {
public:
    void Initialize(std::shared_ptr<eng::Sprite> puckSprite) override;
    void UpdateView(QueenState queenState, int32_t puckCount) override;
};

class TextFreestyleScoreView final : public IFreestyleScoreView, public TextLine {
public:
    void Initialize(int32_t totalPoints) override;
    void UpdateView(QueenState queenState, int32_t points) override;

private:
    int32_t _totalPoints = 0;
};

// The start message and the foul and win messages: shown at once, closed at once.
class TextMessagePopup final : public IStartGameMessage, public IGameMessagePopup, public TextLine {
public:
    void SetTitle(const std::string& title) override { _title = title; }
    void SetDescription(const std::string& description) override { _description = description; }
    void Setup(std::shared_ptr<eng::Sprite> puckSprite) override;
    void Setup(const std::string& title, const std::string& description, GameMessageColor color) override;
    void SetActive(bool active) override;
    eng::Task<> ShowAsync() override;
    eng::Task<> CloseAsync() override;
    int ShowCount() const { return _showCount; }

private:
    std::string _title;
    std::string _description;
    int _showCount = 0;
};

class TextLeavePopups final : public IGameLeavePopups, public TextLine {
public:
    eng::Task<> ShowGameLeaveOpponentPopupAsync(eng::CancellationToken ct) override;
    eng::Task<> ShowGameLeavePopupWithResultAsync() override;
};

class TextHintBubbles final : public IHintBubbleController, public TextLine {
public:
    void ShowHint(const ChatData& chatData) override;
};

// The match's English texts.
class MatchTexts final : public IGameTextConfig, public IHintTextConfig, public IGameFlowTextConfig {
public:
    std::string GetStartText(PlayerType playerStartType) const override;
    std::string ClassicDescriptionText() const override;
    std::string GetFreestyleDescription(int32_t points) const override;
    std::string NeedCoverQueenHint() const override;
    std::string CoverQueenHint() const override;
    std::string GetQueenFailHint(PlayerType playerType) const override;
    std::string FoulTitle() const override;
    std::string GetFoulText(FoulType foulType) const override;
    std::string GetWinnerText(PlayerType winnerType) const override;
};

// No skin art yet: the pieces and strikers keep the sprites their builders gave them.
class PlainSkinInfo final : public ISkinInfo {
public:
    std::shared_ptr<eng::Sprite> GetPuckSprite(const std::string&) const override { return nullptr; }
    std::shared_ptr<eng::Sprite> GetStrikerSprite(const std::string&) const override { return nullptr; }
    std::shared_ptr<eng::Sprite> GetPowerSprite(const std::string&) const override { return nullptr; }
};

// Every striker at its first level until the store's items are in the match.
class FirstLevelItems final : public IItemDataProvider {
public:
    StrikerParameters GetStrikerParams(const std::string&, const std::string&) const override;
};

// The turn's countdown on the game clock.
class GameTimeCountdown final : public ITimerObject {
public:
    void Setup(float seconds) override;
    void Pause() override;
    bool IsFinish() const override;
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override;

private:
    double _endTime = 0;
    double _pausedLeft = -1;
};

}  // namespace carrom
