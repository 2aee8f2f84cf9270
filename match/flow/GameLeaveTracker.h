#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace carrom {

class IGameLeavePopups;
class ISceneNavigator;
class SceneRoot;

// Takes the player out of the match, with nothing booked, after a long absence from the application.
// Acts at most once per match.
class GameLeaveTracker final : public eng::Component {
public:
    static constexpr float DefaultMaxInactiveTimeInSeconds = 60;

    void SetSceneRoot(eng::Ref<SceneRoot> sceneRoot) { _sceneRoot = sceneRoot; }
    void SetMaxInactiveTimeInSeconds(float seconds) { _maxInactiveTimeInSeconds = seconds; }
    void SetPopups(std::shared_ptr<IGameLeavePopups> popups) { _popupController = std::move(popups); }
    void SetSceneNavigator(std::shared_ptr<ISceneNavigator> navigator) { _sceneNavigator = std::move(navigator); }

    bool AlreadyLeave() const { return _alreadyLeave; }

    void CheckActive(bool isActive);

protected:
    void OnApplicationFocus(bool focused) override { CheckActive(focused); }
    void OnApplicationPause(bool paused) override { CheckActive(!paused); }

private:
    // Real seconds since Setup, background time included.
    class RealTimeTimer {
    public:
        void Setup();
        double Value() const;

    private:
        std::optional<double> _start;
    };

    eng::Task<> LeaveGame();

    eng::Ref<SceneRoot> _sceneRoot;
    float _maxInactiveTimeInSeconds = DefaultMaxInactiveTimeInSeconds;
    std::shared_ptr<IGameLeavePopups> _popupController;
    std::shared_ptr<ISceneNavigator> _sceneNavigator;
    RealTimeTimer _periodTimer;
    bool _checkWhenBecomeActive = false;
    bool _alreadyLeave = false;
};

}  // namespace carrom
