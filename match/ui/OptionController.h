#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/IBackButtonActor.h"
#include "framework/ui/PopupController.h"
#include "match/flow/SessionDataController.h"
#include "match/ui/OptionView.h"

namespace carrom {

class BackButtonListener;
class IBannerAdsService;
class ISceneNavigator;
class TurnTimerController;
class UserSaveFile;

// The in-match options: opens the menu, its settings entry and the question whether to leave the
// match. While enabled it answers the back key, which asks that question straight away. From the
// menu's opening until nothing it opened is left over the match, the turn's countdown is held, so a
// look at the menu or the settings costs no turn.
class OptionController final : public eng::Component, public IBackButtonActor {
public:
    // The exit question, made by the popup controller from its list.
    static constexpr const char* ExitMatchPopupClassName = "ExitMatchPopup";

    // Set before the component comes alive: the buttons are wired when it is created and the bus is
    // told when it is enabled.
    void SetView(OptionView* view) { _view = view; }
    void SetOpenButton(eng::Button* button) { _openButton = button; }
    // Shows the settings screen.
    void SetSettingsOpener(std::function<void()> openSettings) { _openSettings = std::move(openSettings); }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetSessionDataController(SessionDataController* controller) { _sessionDataController = controller; }
    void SetSceneNavigator(std::shared_ptr<ISceneNavigator> navigator) { _sceneNavigator = std::move(navigator); }
    void SetEventBus(std::shared_ptr<IEventBus> eventBus) { _eventBus = std::move(eventBus); }
    void SetPopupController(PopupController* controller) { _popupController = controller; }
    void SetAdsService(std::shared_ptr<IBannerAdsService> adsService) { _adsService = std::move(adsService); }
    void SetTurnTimerController(eng::Ref<TurnTimerController> timer) { _turnTimerController = timer; }
    // The settings (and what they open) stand on its stack above this menu while they are shown.
    void SetBackButtonListener(std::shared_ptr<BackButtonListener> listener) { _backButtons = std::move(listener); }

    OptionView* View() const { return _view.Get(); }
    // The exit question is up (asked, not yet answered).
    bool IsExitDialogOpen() const { return _exitDialogOpen; }
    // The menu, the exit question or the settings opened from the menu are over the match.
    bool IsOverTheMatch() const;

    void Open();
    void OpenSettings();
    // Started and not awaited; a second request while the question is up is ignored.
    void ExitGame();
    void DoOnBackButton() override { ExitGame(); }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void HoldTurn(bool held);
    void CloseView();
    eng::Task<> ExitGameAsync();
    void LeaveMatch();

    eng::Ref<OptionView> _view;
    eng::Ref<eng::Button> _openButton;
    std::function<void()> _openSettings;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<SessionDataController> _sessionDataController;
    std::shared_ptr<ISceneNavigator> _sceneNavigator;
    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<PopupController> _popupController;
    std::shared_ptr<IBannerAdsService> _adsService;

    eng::ListenerId _openListener = 0;
    eng::ListenerId _exitListener = 0;
    eng::ListenerId _settingsListener = 0;
    bool _exitDialogOpen = false;
    eng::Ref<TurnTimerController> _turnTimerController;
    std::shared_ptr<BackButtonListener> _backButtons;
    bool _holdingTurn = false;
    bool _menuSeen = false;
    int _framesUnseen = 0;
    static constexpr int MaxFramesUnseen = 30;
};

}  // namespace carrom
