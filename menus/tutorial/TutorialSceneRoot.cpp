/*
 * Runs the tutorial from preparing the table to leaving the scene. Construct fills in what the
 * owner has not supplied, then StartAsync awaits the steps in order, records completion and lets
 * the fee check choose between pre-match and main menu. One cancellation token runs through it all
 * and is tested after each wait, because a cancelled wait returns normally like a finished one.
 */
#include "menus/tutorial/TutorialSceneRoot.h"

#include "foundation/game/CarromAnalytics.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/road/LeagueEntry.h"

namespace carrom {

void TutorialSceneRoot::Construct(eng::Resolver& resolver) {
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (auto navigator = resolver.TryGet<SceneNavigator>()) {
        // The callback holds a Ref and looks the navigator up when called, so it does nothing once
        // the navigator is gone.
        eng::Ref<SceneNavigator> ref(navigator.get());
        if (!_toPreGame)
            _toPreGame = [ref] {
                if (auto* n = ref.Get()) n->ToPreGame();
            };
        if (!_toMainMenu)
            _toMainMenu = [ref] {
                if (auto* n = ref.Get()) n->ToMainMenu();
            };
    }
    if (auto sessions = resolver.TryGet<SessionDataController>()) _sessions = eng::Ref(sessions.get());
    _popups = resolver.TryGet<PopupController>();
}

eng::Task<> TutorialSceneRoot::StartAsync() {
    if (_prepare && _userSaveFile) _prepare(_userSaveFile->Data().profile);
    eng::CancellationToken token = DestroyTokenSource().Token();
    co_await StartTutorial(token);
    // StartTutorial also returns after a cancelled step; without this test a half-played tutorial
    // would be saved as complete.
    if (token.IsCancellationRequested()) co_return;
    if (_userSaveFile) {
        _userSaveFile->Data().completeTutorial = true;
        _userSaveFile->Save();
    }
    const bool covered = co_await FeeCoveredAsync();
    if (token.IsCancellationRequested()) co_return;
    if (covered) {
        if (_toPreGame) _toPreGame();
    } else if (_toMainMenu) {
        _toMainMenu();
    }
}

eng::Task<bool> TutorialSceneRoot::FeeCoveredAsync() {
    SessionDataController* sessions = _sessions.Get();
    // A missing session, save or league counts as covered, so the player goes to the pre-match.
    if (!sessions || !_userSaveFile) co_return true;
    auto session = sessions->GetData(false, false);
    std::shared_ptr<const LeagueInfo> league = session ? session->LeagueInfo() : nullptr;
    if (!league) co_return true;
    // No shop from here: a player with neither coins nor gems for an offer is told so, and goes on to the
    // main menu.
    co_return co_await CanEnterLeague(*league, session->GameMode, *_userSaveFile, _purchases.Get(), _popups.get(),
                                      false);
}

eng::Task<> TutorialSceneRoot::StartTutorial(eng::CancellationToken ct) {
    // The copy keeps the indexes valid across the waits even if SetSteps replaces the list
    // meanwhile.
    const std::vector<eng::Ref<TutorialStep>> steps = _steps;
    for (size_t index = 0; index < steps.size(); ++index) {
        TutorialStep* step = steps[index].Get();
        if (!step) continue;
        step->Initialize();
        co_await step->StartAsync(ct);
        // Sent also for a step that ended because the scene is closing.
        if (_userSaveFile) CarromAnalytics::ReportTutorialStep(int(index), _userSaveFile->Data().Stats);
        if (ct.IsCancellationRequested()) co_return;
        // Looked up again, since the step may have been destroyed during the wait.
        if (auto* alive = steps[index].Get()) alive->Dispose();
    }
}

}  // namespace carrom
