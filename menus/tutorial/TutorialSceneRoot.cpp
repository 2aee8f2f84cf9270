#include "menus/tutorial/TutorialSceneRoot.h"

#include "foundation/game/CarromAnalytics.h"
#include "menus/navigation/SceneNavigator.h"

namespace carrom {

void TutorialSceneRoot::Construct(eng::Resolver& resolver) {
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_toPreGame)
        if (auto navigator = resolver.TryGet<SceneNavigator>()) {
            eng::Ref<SceneNavigator> ref(navigator.get());
            _toPreGame = [ref] {
                if (auto* n = ref.Get()) n->ToPreGame();
            };
        }
}

eng::Task<> TutorialSceneRoot::StartAsync() {
    if (_prepare && _userSaveFile) _prepare(_userSaveFile->Data().profile);
    eng::CancellationToken token = DestroyTokenSource().Token();
    co_await StartTutorial(token);
    if (token.IsCancellationRequested()) co_return;
    if (_userSaveFile) {
        _userSaveFile->Data().completeTutorial = true;
        _userSaveFile->Save();
    }
    if (_toPreGame) _toPreGame();
}

eng::Task<> TutorialSceneRoot::StartTutorial(eng::CancellationToken ct) {
    const std::vector<eng::Ref<TutorialStep>> steps = _steps;
    for (size_t index = 0; index < steps.size(); ++index) {
        TutorialStep* step = steps[index].Get();
        if (!step) continue;
        step->Initialize();
        co_await step->StartAsync(ct);
        // Sent also for a step that ended because the scene is closing.
        if (_userSaveFile) CarromAnalytics::ReportTutorialStep(int(index), _userSaveFile->Data().Stats);
        if (ct.IsCancellationRequested()) co_return;
        if (auto* alive = steps[index].Get()) alive->Dispose();
    }
}

}  // namespace carrom
