#include "match/flow/GameLeaveTracker.h"

#include "engine/core/Time.h"
#include "framework/scene/SceneRoot.h"
#include "match/flow/IGameLeavePopups.h"
#include "match/flow/ISceneNavigator.h"

namespace carrom {

void GameLeaveTracker::RealTimeTimer::Setup() {
    _start = eng::Time::RealtimeSinceStartup();
}

double GameLeaveTracker::RealTimeTimer::Value() const {
    return _start ? eng::Time::RealtimeSinceStartup() - *_start : 0.0;
}

void GameLeaveTracker::CheckActive(bool isActive) {
    if (_alreadyLeave) return;
    if (isActive) {
        if (!_checkWhenBecomeActive) return;
        _checkWhenBecomeActive = false;
        if (_periodTimer.Value() > _maxInactiveTimeInSeconds) eng::Forget(LeaveGame());
        return;
    }
    // A focus loss followed by a pause measures from the later of the two.
    _checkWhenBecomeActive = true;
    _periodTimer.Setup();
}

eng::Task<> GameLeaveTracker::LeaveGame() {
    _alreadyLeave = true;
    if (_sceneRoot) _sceneRoot->Shutdown();
    // The navigator outlives the match scene, so it is held across the wait.
    std::shared_ptr<ISceneNavigator> navigator = _sceneNavigator;
    if (std::shared_ptr<IGameLeavePopups> popups = _popupController)
        co_await popups->ShowGameLeavePopupWithResultAsync();
    if (navigator) navigator->ToMainMenu();
}

}  // namespace carrom
