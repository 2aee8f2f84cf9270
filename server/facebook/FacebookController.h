#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PopupController.h"
#include "menus/popups/RewardController.h"
#include "server/facebook/FacebookLoginMessage.h"
#include "server/facebook/FacebookService.h"
#include "store/offers/OfferControllerBase.h"

namespace carrom {

// The scene's social login: its button asks the player (the login popup) and then asks for a login,
// as any other part of the scene does by posting FacebookLoginMessage. A first login with a new social
// identity is rewarded; the button goes once the player is logged in.
class FacebookController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetRewardController(RewardController* rewardController) { _rewardController = rewardController; }
    void SetLoginButton(eng::Button* button) { _loginButton = button; }
    eng::Button* LoginButton() const { return _loginButton.Get(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    eng::Task<> AskAndLoginAsync();
    void OnLoginMessage(const FacebookLoginMessage& message);
    void GrantReward();

    std::shared_ptr<FacebookService> _facebookService;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<PopupController> _popupController;
    eng::Ref<RewardController> _rewardController;
    eng::Ref<eng::Button> _loginButton;
    SubscriptionToken _subscription{};
    bool _subscribed = false;
    eng::ListenerId _click = 0;
    eng::CancellationTokenSource _life;
};

// An offer page whose button asks for a social login.
class FacebookOfferController final : public OfferControllerBase {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetLoginButton(eng::Button* button) { _loginButton = button; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> _loginButton;
    std::shared_ptr<IEventBus> _eventBus;
    eng::ListenerId _click = 0;
};

}  // namespace carrom
