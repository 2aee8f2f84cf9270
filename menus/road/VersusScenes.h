#pragma once
#include <memory>

#include "chests/widgets/ChestEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/AlphaGroup.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/AnimationElement.h"
#include "framework/scene/SceneRoot.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupController.h"
#include "match/flow/ReelResult.h"
#include "match/flow/SessionDataController.h"
#include "match/rules/PlayerType.h"
#include "menus/avatar/AvatarView.h"
#include "menus/navigation/SceneNavigator.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom {

class BattlePassEngine;
class BattlePassSaveFile;
class ChestEngine;
class GameSessionData;
class IAdsService;
class ItemDataProvider;
class IEventBus;
class IMissionsSaveHandler;
class PopupController;
class ProfileCreatorConfig;
class RemoteGlobalConfig;
class SceneNavigator;
class SessionDataController;
class SkinInfo;
class SkinModel;
class LeagueInfo;
class UserSaveFile;

namespace versus {

// A stake or the pot: a number that follows its value, shown and hidden by its animations.
class BetView final : public eng::Component {
public:
    void SetLabelText(eng::Text* text) { _labelText = text; }
    eng::Text* LabelText() const { return _labelText.Get(); }
    void SetAnimations(eng::Ref<AnimationElement> show, eng::Ref<AnimationElement> hide) {
        _showAnimation = show;
        _hideAnimation = hide;
    }

    // Writes the value and follows every later change of it.
    void Setup(std::shared_ptr<eng::ReactiveProperty<int>> value);
    void SetText(int value);
    // End when the animation has.
    eng::Task<> ShowAnimation();
    eng::Task<> HideAnimation();

protected:
    void OnDestroyed() override { _subscription.Dispose(); }

private:
    eng::Ref<eng::Text> _labelText;
    eng::Ref<AnimationElement> _showAnimation;
    eng::Ref<AnimationElement> _hideAnimation;
    std::shared_ptr<eng::ReactiveProperty<int>> _value;
    eng::Subscription _subscription;
};

// Coins that fly, one after another, from one place of the screen to another: the stakes into the pot
// before the match, the pot to its winner after it.
class CoinsEffect final : public eng::Component {
public:
    static constexpr int CoinCount = 10;
    static constexpr float FlightSeconds = 0.6f;
    static constexpr float StaggerSeconds = 0.09f;

    void Setup(std::shared_ptr<eng::Sprite> coin, eng::SceneObject* from, eng::SceneObject* to);
    void Play();
    // Coins on their way now.
    int Flying() const;

protected:
    void OnDestroyed() override { _sequence.Kill(); }

private:
    std::shared_ptr<eng::Sprite> _coin;
    eng::Ref<eng::SceneObject> _from, _to;
    std::vector<eng::Ref<eng::SceneObject>> _coins;
    eng::Sequence _sequence;
};

// One side of the face-off: the avatar card, the stake, the coins it pays or takes, and the glow of
// the winner.
class PlayerView final : public eng::Component {
public:
    void Setup(PlayerType type, AvatarView* avatar, BetView* bet, CoinsEffect* coins, eng::SceneObject* winEffect) {
        _playerType = type;
        _avatarView = avatar;
        _betView = bet;
        _coinsEffect = coins;
        _winEffect = winEffect;
    }
    PlayerType Type() const { return _playerType; }
    AvatarView* Avatar() const { return _avatarView.Get(); }
    BetView* Bet() const { return _betView.Get(); }
    CoinsEffect* Coins() const { return _coinsEffect.Get(); }
    eng::SceneObject* WinEffect() const { return _winEffect.Get(); }

private:
    PlayerType _playerType = PlayerType::None;
    eng::Ref<AvatarView> _avatarView;
    eng::Ref<BetView> _betView;
    eng::Ref<CoinsEffect> _coinsEffect;
    eng::Ref<eng::SceneObject> _winEffect;
};

}  // namespace versus

// The two players face to face with their stakes and the pot between them: the pre-match and the win
// scene share it.
class PlayerVersusView final : public eng::Component {
public:
    struct Parts {
        versus::PlayerView* playerView = nullptr;
        versus::PlayerView* opponentView = nullptr;
        eng::Image* leagueIcon = nullptr;
        eng::SceneObject* versusIcon = nullptr;
        eng::SceneObject* sumBetRoot = nullptr;
        versus::BetView* sumBetView = nullptr;
        eng::Image* betCoinIcon = nullptr;
        eng::AlphaGroup* fullSlots = nullptr;
        ChestEffect* chestEffect = nullptr;
        eng::Text* title = nullptr;
        eng::Text* message = nullptr;  // the chest won, the full slots
    };
    void SetParts(const Parts& parts) { _parts = parts; }

    versus::PlayerView* PlayerViewOf() const { return _parts.playerView; }
    versus::PlayerView* OpponentView() const { return _parts.opponentView; }
    eng::Image* LeagueIcon() const { return _parts.leagueIcon; }
    eng::SceneObject* VersusIcon() const { return _parts.versusIcon; }
    eng::SceneObject* SumBetRoot() const { return _parts.sumBetRoot; }
    versus::BetView* SumBetView() const { return _parts.sumBetView; }
    eng::Image* BetCoinIcon() const { return _parts.betCoinIcon; }
    eng::AlphaGroup* FullSlots() const { return _parts.fullSlots; }
    ChestEffect* GetChestEffect() const { return _parts.chestEffect; }
    eng::Text* Title() const { return _parts.title; }
    eng::Text* Message() const { return _parts.message; }
    // The player's view for Player, the opponent's for Opponent, none otherwise.
    versus::PlayerView* GetPlayerView(PlayerType type) const;

private:
    Parts _parts;
};

// The pre-match show: the two players come out from behind the versus badge, the opponent is reeled
// up, then the stakes are counted into the pot.
class PreGameAnimator final : public eng::Component {
public:
    using Skins = std::vector<std::shared_ptr<SkinModel>>;
    void SetView(PlayerVersusView* view) { _view = view; }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> save) { _userSaveFile = std::move(save); }
    void SetReel(Skins avatars, Skins frames);
    void SetSounds(std::shared_ptr<const AudioModel> reel, std::shared_ptr<const AudioModel> opponentFound,
                   std::shared_ptr<const AudioModel> coins) {
        _reelSound = std::move(reel);
        _opponentFoundSound = std::move(opponentFound);
        _coinsSound = std::move(coins);
    }
    void SetTimings(float versusScale, float versusDuration, float avatarShowDuration, float reelDuration,
                    float reelStep) {
        _versusScale = versusScale;
        _versusDuration = versusDuration;
        _avatarShowDuration = avatarShowDuration;
        _reelDuration = reelDuration;
        _reelStep = reelStep;
    }
    // The pairs the reel shows.
    int ReelSteps() const { return _reelStep > 0 ? int(_reelDuration / _reelStep) + 1 : 1; }

    void Prepare();
    eng::Task<> ShowPlayers(eng::CancellationToken ct);
    eng::Task<ReelResult> ReelAnimation();
    eng::Task<> ShowBet(const LeagueInfo& league, eng::CancellationToken ct);

private:
    eng::Ref<PlayerVersusView> _view;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    float _versusScale = 2, _versusDuration = 0.4f, _avatarShowDuration = 1, _reelDuration = 2, _reelStep = 0.15f;
    Skins _avatarsForReel, _framesForReel;
    std::shared_ptr<const AudioModel> _reelSound, _opponentFoundSound, _coinsSound;
    eng::Vec3 _playerStartPosition, _opponentStartPosition, _sumBetStartPosition;
};

// The win scene's show: the winner's glow, the pot paid out, the chest won or the full slots.
class WinAnimator final : public eng::Component {
public:
    void SetView(PlayerVersusView* view) { _view = view; }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> save) { _userSaveFile = std::move(save); }
    void SetSounds(std::shared_ptr<const AudioModel> win, std::shared_ptr<const AudioModel> coins) {
        _winSound = std::move(win);
        _coinsSound = std::move(coins);
    }

    eng::Task<> ShowWinner(const GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ApplyBet(const GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ShowFullSlotAsync();
    eng::Task<> ShowChestAsync(std::string chestType);

private:
    eng::Ref<PlayerVersusView> _view;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<const AudioModel> _winSound, _coinsSound;
};

// Takes the fee, draws the colours and the first move, reels up the opponent and counts the stakes
// into the pot.
class PreGameController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetView(PlayerVersusView* view, PreGameAnimator* animator) {
        _view = view;
        _animator = animator;
    }

    // Whether the player's coins still pay the session's entry fee.
    bool CoinsCoverFee(const GameSessionData& data) const;
    void SetupSessionData(GameSessionData& data);
    void SetupLocalData(GameSessionData& data);
    eng::Task<> ShowVersusPlayers(GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ShowBet(const GameSessionData& data, eng::CancellationToken ct);
    static bool DrawPlayerTurn(int firstMoveDiff, float random) { return random < 0.5f - 0.1f * float(firstMoveDiff); }

private:
    eng::Ref<PlayerVersusView> _view;
    eng::Ref<PreGameAnimator> _animator;
    std::shared_ptr<ProfileCreatorConfig> _profileCreatorConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<SkinInfo> _skins;
};

// Runs the pre-match show, then the match.
class PreGameSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* Name = "PreGame";
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);

    void Construct(eng::Resolver& resolver) override;
    void SetController(PreGameController* controller) { _preGameController = controller; }
    // Done once the show has run to its end and the match was asked for.
    bool Finished() const { return _finished; }

protected:
    eng::Task<> StartAsync() override;

private:
    eng::Ref<PreGameController> _preGameController;
    eng::Ref<SessionDataController> _sessionDataController;
    eng::Ref<SceneNavigator> _sceneNavigator;
    bool _finished = false;
};

// Announces the winner, pays the pot out, places a won chest, adds the season points and shows a
// level reached.
class WinController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetView(PlayerVersusView* view, WinAnimator* animator) {
        _view = view;
        _animator = animator;
    }
    // The level-up popup shows through the scene's own popups.
    void SetLevelUpPopup(PopupController* popups) { _levelUpPopup = popups; }

    // The chest type placed by this scene; empty when no slot took one.
    const std::string& PlacedChest() const { return _placedChest; }

    void Setup(const GameSessionData& data);
    eng::Task<> ShowWinner(const GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ShowLevelUp(eng::CancellationToken ct);

private:
    eng::Task<> ShowChest(const GameSessionData& data);

    eng::Ref<PlayerVersusView> _view;
    eng::Ref<PopupController> _levelUpPopup;
    eng::Ref<WinAnimator> _animator;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::string _placedChest;
};

// Reports the match to the missions, runs the win scene's show, offers an interstitial and goes back
// to the main menu.
class WinSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* Name = "Win";
    static constexpr const char* Placement = "WIN_SCREEN";
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);

    void Construct(eng::Resolver& resolver) override;
    void SetController(WinController* controller) { _winController = controller; }

protected:
    eng::Task<> StartAsync() override;

private:
    eng::Ref<WinController> _winController;
    eng::Ref<SessionDataController> _sessionDataController;
    eng::Ref<SceneNavigator> _sceneNavigator;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<ItemDataProvider> _items;
    std::shared_ptr<IMissionsSaveHandler> _missions;
};

}  // namespace carrom
