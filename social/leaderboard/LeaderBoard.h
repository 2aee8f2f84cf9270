#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Button.h"
#include "framework/ui/PopupController.h"
#include "menus/heavy/HeavyFeatureBase.h"
#include "server/leaderboard/ILeaderboardService.h"
#include "social/leaderboard/LeaderboardsController.h"

namespace carrom {

// The leaderboard screen, made on its first open. Every opening fetches the four boards while the
// loading screen is up, raced against a waiting time: an answer in time fills and shows the screen; no
// answer in time brings the connection-lost popup, whose retry tries again and whose cancel gives up.
class LeaderBoard final : public HeavyFeatureBase, public eng::IInjectable {
public:
    static constexpr const char* TypeName = "LeaderBoard";

    void Construct(eng::Resolver& resolver) override;
    void SetController(LeaderboardsController* controller) { _controller = controller; }
    LeaderboardsController* Controller() const { return _controller.Get(); }
    void SetResponseTime(int seconds) { _responseTime = seconds; }
    int ResponseTime() const { return _responseTime; }
    void SetServices(std::shared_ptr<ILeaderboardService> service, std::shared_ptr<PopupController> popups);

    eng::Task<> ShowAsync() override;
    eng::Task<> InitiateContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override;
    eng::Task<> RefreshContext(LoadingScreenController& loadingScreen, eng::CancellationToken token) override;

private:
    eng::Task<> TryResponse();
    eng::Task<> LoadDataAsync(eng::CancellationTokenSource countSource, eng::CancellationToken loadToken);
    eng::Task<> DoCountAsync(int seconds, eng::CancellationTokenSource loadSource, eng::CancellationToken countToken);
    void CancelResponse();
    void RetryResponse();

    eng::Ref<LeaderboardsController> _controller;
    int _responseTime = 10;
    eng::Ref<LoadingScreenController> _loadingScreenController;
    std::shared_ptr<ILeaderboardService> _leaderboardService;
    std::shared_ptr<PopupController> _popupController;
};

// A button that answers with the coming-soon popup: the way in to the boards where there are none yet.
// Without a button of its own it answers the one on its object.
class TapLeaderBoardButton final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override { _popupController = resolver.TryGet<PopupController>(); }
    // Before the component is created.
    void SetButton(eng::Button* button) { _button = button; }
    void ShowLeaderBoardOnClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<PopupController> _popupController;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _click = 0;
};

}  // namespace carrom
