#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/scene/SceneRoot.h"
#include "framework/ui/PopupController.h"
#include "match/flow/SessionDataController.h"
#include "store/purchase/InGamePurchaseController.h"
#include "menus/tutorial/TutorialStep.h"

namespace carrom {

// The tutorial scene: sets the table up, runs its steps one after another and, once the last has ended,
// marks the tutorial complete in the save and goes on to the first match's pre-match, which takes its
// league's fee: the fee is asked for as the league screen asks it (a gems-to-coins offer when the coins
// are short), and a player who cannot pay it goes to the main menu instead. Leaving the scene on the way
// stops the steps; then nothing is saved and the next visit starts from the first step.
class TutorialSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* SceneName = "Tutorial";

    void Construct(eng::Resolver& resolver) override;
    void SetSteps(std::vector<eng::Ref<TutorialStep>> steps) { _steps = std::move(steps); }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> file) { _userSaveFile = std::move(file); }
    // The player's side and the board, set up before the first step.
    void SetPrepare(std::function<void(const ProfileData&)> prepare) { _prepare = std::move(prepare); }
    void SetToPreGame(std::function<void()> toPreGame) { _toPreGame = std::move(toPreGame); }
    void SetToMainMenu(std::function<void()> toMainMenu) { _toMainMenu = std::move(toMainMenu); }
    // Borrowed: the scene's purchase controller, which lives as long as this scene.
    void SetPurchaseController(InGamePurchaseController& purchases) { _purchases = purchases; }

    eng::Task<> StartTutorial(eng::CancellationToken ct);

protected:
    eng::Task<> StartAsync() override;

private:
    // Whether the first match's league may be played: its level and its fee.
    eng::Task<bool> FeeCoveredAsync();

    std::vector<eng::Ref<TutorialStep>> _steps;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::function<void(const ProfileData&)> _prepare;
    std::function<void()> _toPreGame;
    std::function<void()> _toMainMenu;
    eng::Ref<SessionDataController> _sessions;
    eng::Ref<InGamePurchaseController> _purchases;
    std::shared_ptr<PopupController> _popups;
};

}  // namespace carrom
