#pragma once
#include <string>

#include "engine/core/Component.h"
#include "framework/extras/ApplicationEvent.h"
#include "framework/extras/IApplicationObserver.h"
#include "framework/extras/IApplicationSupport.h"
#include "framework/extras/ILateUpdate.h"
#include "framework/extras/IRoutineRunner.h"
#include "framework/extras/IUpdate.h"

namespace carrom {

// The one component through which plain services take part in the application's life: pause and quit,
// the frame's update and late update, a few facts, and routines that outlive scenes. It is made once,
// on an object of its own that survives every scene change. A handler that throws ends that raise; the
// engine logs the error and goes on with the next frame.
class ApplicationSupport final : public eng::Component,
                                 public IApplicationSupport,
                                 public IApplicationObserver,
                                 public IUpdate,
                                 public ILateUpdate,
                                 public IRoutineRunner {
public:
    ApplicationSupport() = default;

    // The name and version the build gives the game; the engine's window title and the project's version
    // until the composition says otherwise.
    void SetApplicationInfo(std::string productName, std::string version);

    std::string ProductName() const override;
    std::string Version() const override;
    std::string PersistentDataPath() const override;
    std::string Platform() const override;
    void OpenUrl(const std::string& url) override;
    void Quit() override;

    SubscriptionToken AddPauseEvent(std::function<void(bool pause)> handler) override;
    void RemovePauseEvent(SubscriptionToken token) override;
    SubscriptionToken AddQuitEvent(std::function<void()> handler) override;
    void RemoveQuitEvent(SubscriptionToken token) override;
    SubscriptionToken AddOnUpdate(TimeDelegate handler) override;
    void RemoveOnUpdate(SubscriptionToken token) override;
    SubscriptionToken AddOnLateUpdate(TimeDelegate handler) override;
    void RemoveOnLateUpdate(SubscriptionToken token) override;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Reachable through IRoutineRunner only.
    eng::Task<> StartRoutine(Routine routine) override;

    ApplicationEvent<bool> _pauseEvent;
    ApplicationEvent<> _quitEvent;
    ApplicationEvent<float> _onUpdate;
    ApplicationEvent<float> _onLateUpdate;
    std::string _productName;
    std::string _version;
};

}  // namespace carrom
