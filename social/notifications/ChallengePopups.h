#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "match/opponent/GameMode.h"
#include "social/friends/ui/ButtonListeners.h"
#include "social/notifications/ToastPopup.h"

namespace carrom {

class LeagueConfig;
class SceneNavigator;
class SessionDataController;
namespace friends {
class AvatarView;
}

struct ChallengeAcceptedPopupData {
    ChallengeAcceptedPopupData(carrom::PlayerDto playerDto, std::string league, carrom::GameMode gameMode)
        : PlayerDto(std::move(playerDto)), League(std::move(league)), GameMode(gameMode) {}
    carrom::PlayerDto PlayerDto;
    std::string League;  // the league's title
    carrom::GameMode GameMode;
};

// A friend turned a challenge down.
class ChallengeRejectedPopup final : public ToastPopup<PlayerDto> {
public:
    void SetParts(eng::Text* text, friends::AvatarView* avatarView);
    void Initialize(const PlayerDto& player) override;

protected:
    double ShowMilliseconds() const override { return 2000; }

private:
    eng::Ref<eng::Text> message;
    eng::Ref<friends::AvatarView> _avatarView;
};

// A friend took a challenge up: play now starts the match against them.
class ChallengeAcceptedPopup : public ToastPopup<ChallengeAcceptedPopupData> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetParts(eng::Text* nameText, eng::Text* leagueText, friends::AvatarView* avatarView, eng::Button* playNow);
    void Initialize(const ChallengeAcceptedPopupData& data) override;
    // False when the league is none the game has: no match is set up then.
    bool OnPlayButtonListener();

protected:
    double ShowMilliseconds() const override { return 5000; }
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Text> name, league;
    eng::Ref<friends::AvatarView> _avatarView;
    eng::Ref<eng::Button> _playNowButton;
    ButtonListeners _listeners;
    std::shared_ptr<LeagueConfig> _leagueConfig;
    std::shared_ptr<SessionDataController> _sessionDataController;
    std::shared_ptr<SceneNavigator> _sceneNavigator;
    std::unique_ptr<ChallengeAcceptedPopupData> _data;
};

// A friend challenges the player; it behaves exactly like the accepted one.
class ChallengeRecievedPopup final : public ChallengeAcceptedPopup {};

// The templates of the three challenge toasts.
void RegisterChallengeToasts(eng::AssetCatalog& catalog);

}  // namespace carrom
