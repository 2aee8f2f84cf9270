/*
 * Runs the in-match menu and the question whether to leave, keeping the turn's countdown held
 * while something opened from here covers the match. Open and ExitGameAsync take the hold;
 * OnUpdate gives it back by polling IsOverTheMatch, so no closing path has to release it itself.
 * The exit button and the back key both end in ExitGameAsync, which awaits the answer and calls
 * LeaveMatch only on Yes.
 */
#include "match/ui/OptionController.h"

#include "engine/log/Log.h"
#include "foundation/analytics/TarnwickAnalytics.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"
#include "match/flow/ISceneNavigator.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/TurnTimerController.h"
#include "season/events/LeaveGameEventMessage.h"
#include "store/ads/IBannerAdsService.h"

namespace carrom {

void OptionController::OnCreated() {
    if (eng::Button* open = _openButton.Get()) _openListener = open->OnClick().AddListener([this] { Open(); });
    if (OptionView* view = _view.Get()) {
        if (eng::Button* exit = view->ExitButton()) _exitListener = exit->OnClick().AddListener([this] { ExitGame(); });
        if (eng::Button* settings = view->SettingsButton())
            _settingsListener = settings->OnClick().AddListener([this] { OpenSettings(); });
    }
}

void OptionController::OnUpdate() {
    if (!_holdingTurn) return;
    // A popup shows a frame after it is asked for: the hold ends once what was opened has been seen
    // over the match and is gone, or when nothing showed at all.
    if (IsOverTheMatch()) {
        // From here on, the first update that finds nothing over the match releases the turn at
        // once, without the waiting frames.
        _menuSeen = true;
        return;
    }
    // The count runs only while nothing has been seen: unseen updates 1 to 30 keep the hold and
    // the 31st drops it, so a popup that never appears cannot stop the countdown for good.
    if (_menuSeen || ++_framesUnseen > MaxFramesUnseen) HoldTurn(false);
}

bool OptionController::IsOverTheMatch() const {
    if (OptionView* view = _view.Get(); view && view->IsActive()) return true;
    if (_exitDialogOpen) return true;
    if (!_backButtons) return false;
    std::vector<IBackButtonActor*> actors = _backButtons->Actors();
    // While this controller is at the front, nothing it opened stands above it; another actor
    // there counts as covering the match, and an empty list does not.
    return !actors.empty() && actors.front() != this;
}

// Both directions reset the bookkeeping, so each hold starts its own wait. Taking it again for the
// exit question therefore forgets that the menu had been seen.
void OptionController::HoldTurn(bool held) {
    _holdingTurn = held;
    _menuSeen = false;
    _framesUnseen = 0;
    if (TurnTimerController* timer = _turnTimerController.Get()) timer->SetHeld(held);
}

// The hold goes first: OnUpdate is what normally ends it, and with this component gone the timer
// would stay held.
void OptionController::OnDestroyed() {
    if (_holdingTurn) HoldTurn(false);
    if (eng::Button* open = _openButton.Get()) open->OnClick().RemoveListener(_openListener);
    if (OptionView* view = _view.Get()) {
        if (eng::Button* exit = view->ExitButton()) exit->OnClick().RemoveListener(_exitListener);
        if (eng::Button* settings = view->SettingsButton()) settings->OnClick().RemoveListener(_settingsListener);
    }
}

void OptionController::OnEnabled() {
    if (_eventBus) _eventBus->Post(AddBackButtonActorMessage(*this));
}

void OptionController::OnDisabled() {
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
}

void OptionController::Open() {
    OptionView* view = _view.Get();
    if (!view) return;
    // Held before the show begins, so the frames until the menu is visible cost no turn time
    // either.
    HoldTurn(true);
    eng::Forget(view->ShowAsync(eng::CancellationToken::None()));
}

// The hold taken by Open is left as it is; OnUpdate keeps it for as long as the settings stand
// above this controller among the back-button actors.
void OptionController::OpenSettings() {
    CloseView();
    if (_openSettings) _openSettings();
}

void OptionController::CloseView() {
    OptionView* view = _view.Get();
    if (!view || !view->IsActive()) return;
    // A popup still fading in has no close handler yet, so it is closed directly.
    if (view->IsReady())
        view->Close();
    else
        eng::Forget(view->CloseAsync());
}

void OptionController::ExitGame() {
    if (_exitDialogOpen) return;
    eng::Forget(ExitGameAsync());
}

// Asks the question and acts on the answer. Without a popup controller it returns before the flag
// is set, so later requests are not blocked.
eng::Task<> OptionController::ExitGameAsync() {
    // The component may be destroyed while the question is up; this reference tells after the
    // await whether the members can still be touched.
    eng::Ref<OptionController> self(this);
    CloseView();
    eng::Ref<PopupController> popups = _popupController;
    if (!popups) co_return;
    _exitDialogOpen = true;
    // The back key gets here without Open, so the hold has to be taken here too.
    HoldTurn(true);
    PopupResult result = PopupResult::None;
    try {
        result = co_await popups->ShowPopUpWithResultAsync(ExitMatchPopupClassName, eng::CancellationToken::None());
    } catch (...) {
        // Left set, the flag would make ExitGame ignore every later request and keep the turn
        // held.
        if (self) self->_exitDialogOpen = false;
        throw;
    }
    if (!self) co_return;
    _exitDialogOpen = false;
    // Any other result simply stays in the match, and OnUpdate then releases the turn.
    if (result == PopupResult::Yes) LeaveMatch();
}

// Announces the leaving, reports it, then changes the scene. The report is skipped without a
// session or save file, but the player still gets to the menu.
void OptionController::LeaveMatch() {
    if (_eventBus) _eventBus->Post(LeaveGameEventMessage{});
    if (SessionDataController* sessions = _sessionDataController.Get()) {
        std::shared_ptr<GameSessionData> session = sessions->GetData(false, false);
        if (session && _userSaveFile) {
            // A session without league info is reported with a fee of 0.
            const int entryFee = session->LeagueInfo() ? session->LeagueInfo()->Data().EntryFee : 0;
            CarromAnalytics::ReportLeaveGame(static_cast<int>(session->GameMode), entryFee,
                                             _userSaveFile->Data().Stats);
        }
    }
    // Before the menu loads, so no banner is left over the next scene.
    if (_adsService) _adsService->HideBanner();
    if (_sceneNavigator) _sceneNavigator->ToMainMenu();
}

}  // namespace carrom
