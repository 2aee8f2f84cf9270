/*
 * Shows the running season's title, time left and waiting-reward mark, and opens the season screen
 * on a tap. Construct and SetParts may come in either order: each ends in Initialize, which does
 * nothing until both the engine and the button are there. After that, the message sent when the
 * season screen closes is what refreshes it.
 */
#include "season/battlepass/ui/BattlePassButton.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "season/battlepass/ui/SeasonScreen.h"
#include "season/battlepass/ui/SeasonScreenClosedMessage.h"

namespace carrom {

void BattlePassButtonController::Construct(eng::Resolver& resolver) {
    Construct(resolver.Get<BattlePassEngine>(), resolver.Get<IEventBus>());
}

void BattlePassButtonController::Construct(std::shared_ptr<BattlePassEngine> battlePassEngine,
                                           std::shared_ptr<IEventBus> eventBus) {
    _battlePassEngine = std::move(battlePassEngine);
    _eventBus = std::move(eventBus);
    // The token check keeps a repeated Construct from subscribing twice.
    if (_eventBus && !_closedToken)
        _closedToken =
            _eventBus->Subscribe<SeasonScreenClosedMessage>([this](const SeasonScreenClosedMessage&) { Initialize(); });
    Initialize();
}

void BattlePassButtonController::SetParts(const Parts& parts) {
    _button = parts.button;
    _title = parts.title;
    _timer = parts.timer;
    _timerText = parts.timerText;
    _pendingIndicator = parts.pendingIndicator;
    // Each call adds a listener, so setting the same button twice would ask for the screen twice
    // per tap.
    if (auto* button = _button.Get()) button->OnClick().AddListener([this] { ShowSeasonScreen(); });
    if (auto* timer = _timer.Get()) _timerFinish = timer->onFinish.Subscribe([this] { TimerFinishListener(); });
    Initialize();
}

void BattlePassButtonController::Initialize() {
    if (!_battlePassEngine || !_button) return;
    eng::TimeSpan endsIn;
    bool pending = false;
    // A season that is over rolls over to the next one before it is shown.
    const std::string title = _battlePassEngine->GetSeasonTitle(endsIn, pending, false);
    if (auto* text = _title.Get()) text->SetText(title);
    if (auto* timer = _timer.Get()) timer->Setup(endsIn);
    if (auto* indicator = _pendingIndicator.Get()) indicator->SetActive(pending);
}

void BattlePassButtonController::TimerFinishListener() {
    if (auto* text = _timerText.Get()) text->SetText(EndMessage);
}

void BattlePassButtonController::ShowSeasonScreen() {
    // The load is not awaited; without a loader the tap does nothing.
    if (auto* loader = HeavyFeatureLoader::Instance()) eng::Forget(loader->LoadAsync<SeasonScreen>());
}

void BattlePassButtonController::OnDestroyed() {
    // The handler captures this object, so it must leave the bus before the object goes.
    if (_eventBus && _closedToken) _eventBus->Unsubscribe<SeasonScreenClosedMessage>(_closedToken);
    _timerFinish.Dispose();
    if (auto* button = _button.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
