#include "server/facebook/FacebookController.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "menus/popups/GamePopups.h"
#include "server/facebook/FacebookPopup.h"

namespace carrom {

void FacebookController::Construct(eng::Resolver& resolver) {
    _facebookService = resolver.TryGet<FacebookService>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _eventBus = resolver.TryGet<IEventBus>();
    _popupController = resolver.TryGet<PopupController>();
}

void FacebookController::OnCreated() {
    if (auto* button = _loginButton.Get())
        _click = button->OnClick().AddListener([this] { eng::Forget(AskAndLoginAsync()); });
}

// Injection comes after the creation hooks in a template: the bus is there by the first frame.
void FacebookController::OnStart() {
    if (_eventBus && !_subscribed) {
        _subscription =
            _eventBus->Subscribe<FacebookLoginMessage>([this](const FacebookLoginMessage& m) { OnLoginMessage(m); });
        _subscribed = true;
    }
    if (auto* button = _loginButton.Get())
        button->GetObject().SetActive(_facebookService && _facebookService->ShowLoginOffers());
}

void FacebookController::OnDestroyed() {
    _life.Cancel();
    if (_eventBus && _subscribed) _eventBus->Unsubscribe<FacebookLoginMessage>(_subscription);
    if (auto* button = _loginButton.Get()) button->OnClick().RemoveListener(_click);
}

eng::Task<> FacebookController::AskAndLoginAsync() {
    if (!_popupController || !_eventBus) co_return;
    // Without the game server there is no account to log in to.
    if (_remoteGlobalConfig && !_remoteGlobalConfig->Data().ServerCommunicatorConfig.ServerIsEnabled) {
        eng::Forget(_popupController->ShowPopUpAsync<ComingSoonPopup>(_life.Token()));
        co_return;
    }
    auto ask = _popupController->ShowPopUpWithResultAsync<FacebookPopup>(_life.Token());
    PopupResult answer = co_await std::move(ask);
    if (answer != PopupResult::Yes || !_eventBus) co_return;
    // The game server has not answered yet: the login only starts the game account, and the player is
    // told that it did not work this time.
    const bool willLogIn = _facebookService && _facebookService->CanLogIn();
    _eventBus->Post(FacebookLoginMessage());
    if (!willLogIn) _eventBus->Post(ShowFailPopupMessage{});
}

void FacebookController::OnLoginMessage(const FacebookLoginMessage& message) {
    if (!_facebookService) return;
    eng::Ref<FacebookController> self(this);
    auto callback = message.LoginCallback;
    _facebookService->Login(
        [self] {
            if (auto* controller = self.Get()) controller->GrantReward();
        },
        [self, callback] {
            if (auto* controller = self.Get())
                if (auto* button = controller->_loginButton.Get()) button->GetObject().SetActive(false);
            if (callback) callback();
        });
}

// The service has owed the reward in the login's save; the balance takes it once the server's copy of the
// account is in, so here it is only shown.
void FacebookController::GrantReward() {
    if (!_remoteGlobalConfig) return;
    if (auto* rewards = _rewardController.Get())
        eng::Forget(rewards->ShowHeldBackRewardAsync(_remoteGlobalConfig->Data().FacebookConfig.LoginReward));
}

void FacebookOfferController::Construct(eng::Resolver& resolver) {
    OfferControllerBase::Construct(resolver);
    _eventBus = resolver.TryGet<IEventBus>();
}

void FacebookOfferController::OnCreated() {
    OfferControllerBase::OnCreated();
    if (auto* button = _loginButton.Get())
        _click = button->OnClick().AddListener([this] {
            if (_eventBus) _eventBus->Post(FacebookLoginMessage());
        });
}

void FacebookOfferController::OnDestroyed() {
    if (auto* button = _loginButton.Get()) button->OnClick().RemoveListener(_click);
    OfferControllerBase::OnDestroyed();
}

}  // namespace carrom
