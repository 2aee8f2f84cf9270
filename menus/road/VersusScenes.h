#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
class UserSaveFile;

// The two players face to face with their stakes and the pot between them: the pre-match and the win
// scene share it.
struct PlayerVersusView {
    AvatarView* player = nullptr;
    AvatarView* opponent = nullptr;
    eng::Text* playerBet = nullptr;
    eng::Text* opponentBet = nullptr;
    eng::Text* pot = nullptr;
    eng::SceneObject* potRoot = nullptr;
    eng::Image* leagueIcon = nullptr;
    eng::Text* title = nullptr;
    eng::Text* message = nullptr;  // the full-slots notice, the chest won
    eng::Image* chest = nullptr;

    eng::Text* BetOf(PlayerType type) const { return type == PlayerType::Opponent ? opponentBet : playerBet; }
};

// Takes the fee, draws the colours and the first move, reels up the opponent and counts the stakes
// into the pot; then the match.
class PreGameSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* Name = "PreGame";
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);

    void Construct(eng::Resolver& resolver) override;
    void SetView(PlayerVersusView view) { _view = view; }
    // Done once the show has run to its end and the match was asked for.
    bool Finished() const { return _finished; }

    void SetupSessionData(GameSessionData& data);
    static bool DrawPlayerTurn(int firstMoveDiff, float random) { return random < 0.5f - 0.1f * float(firstMoveDiff); }

protected:
    eng::Task<> StartAsync() override;

private:
    eng::Task<ReelResult> ReelAnimation();
    eng::Task<> ShowBet(const GameSessionData& data, eng::CancellationToken ct);

    PlayerVersusView _view;
    eng::Ref<SessionDataController> _sessions;
    eng::Ref<SceneNavigator> _navigator;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<ProfileCreatorConfig> _profileCreator;
    std::shared_ptr<SkinInfo> _skins;
    bool _finished = false;
};

// Announces the winner, pays the pot out, places a won chest, adds the season points, shows a level
// reached, offers an interstitial and goes back to the main menu.
class WinSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* Name = "Win";
    static constexpr const char* Placement = "WIN_SCREEN";
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);

    void Construct(eng::Resolver& resolver) override;
    void SetView(PlayerVersusView view) { _view = view; }
    void SetPopups(PopupController* popups) { _popups = popups; }

    // The chest type placed by this scene; empty when no slot took one.
    const std::string& PlacedChest() const { return _placedChest; }

protected:
    eng::Task<> StartAsync() override;

private:
    eng::Task<> ApplyBet(const GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ShowChest(const GameSessionData& data, eng::CancellationToken ct);
    eng::Task<> ShowLevelUp(eng::CancellationToken ct);

    PlayerVersusView _view;
    eng::Ref<PopupController> _popups;
    eng::Ref<SessionDataController> _sessions;
    eng::Ref<SceneNavigator> _navigator;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    std::shared_ptr<IAdsService> _ads;
    std::shared_ptr<ItemDataProvider> _items;
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<IMissionsSaveHandler> _missions;
    std::string _placedChest;
};

}  // namespace carrom
