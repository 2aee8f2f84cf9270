#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/scene/SceneRoot.h"
#include "menus/tutorial/TutorialStep.h"

namespace carrom {

// The tutorial scene: sets the table up, runs its steps one after another and, once the last has ended,
// marks the tutorial complete in the save and goes on to the pre-match scene. Leaving the scene on the
// way stops the steps; then nothing is saved and the next visit starts from the first step.
class TutorialSceneRoot final : public SceneRoot, public eng::IInjectable {
public:
    static constexpr const char* SceneName = "Tutorial";

    void Construct(eng::Resolver& resolver) override;
    void SetSteps(std::vector<eng::Ref<TutorialStep>> steps) { _steps = std::move(steps); }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> file) { _userSaveFile = std::move(file); }
    // The player's side and the board, set up before the first step.
    void SetPrepare(std::function<void(const ProfileData&)> prepare) { _prepare = std::move(prepare); }
    void SetToPreGame(std::function<void()> toPreGame) { _toPreGame = std::move(toPreGame); }

    eng::Task<> StartTutorial(eng::CancellationToken ct);

protected:
    eng::Task<> StartAsync() override;

private:
    std::vector<eng::Ref<TutorialStep>> _steps;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::function<void(const ProfileData&)> _prepare;
    std::function<void()> _toPreGame;
};

}  // namespace carrom
