#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/IEventBus.h"
#include "framework/scene/SceneRoot.h"
#include "framework/sound/AudioModel.h"
#include "match/flow/SessionDataController.h"
#include "match/opponent/GameMode.h"
#include "menus/currency/BalancePanel.h"
#include "menus/inventory/InventoryButton.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/popups/RewardController.h"
#include "menus/road/LeagueButton.h"
#include "menus/screens/ScreenView.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/tabs/TabPanel.h"
#include "menus/timers/TimerObject.h"
#include "store/purchase/IShopOpener.h"
#include "store/purchase/InGamePurchaseController.h"
#include "store/shop/ShopController.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace carrom {

class CarromNotificator;
class InventoryController;
class ProfileController;
class InGamePurchaseController;
class LeagueInfo;
class MainMenuTabPanel;
class PopupController;
class RemoteGlobalConfig;
class RewardController;
class SceneNavigator;
class SessionDataController;
class UserSaveFile;

// The hub: home, friends, inventory and shop tabs, the league choice, the free coins.
class MainMenuScene {
public:
    static constexpr const char* Name = "Main";
    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);
};

class MainMenuSceneRoot final : public SceneRoot {
protected:
    eng::Task<> StartAsync() override { co_return; }
};

// The league screen's widgets: the cards in list order on the strip that snaps, the area a drag is
// read on, the arrows and the back button. It stands over the home page, so it shows by its object.
class LeagueScreenView final : public ObjectScreenView {
public:
    struct Parts {
        std::vector<LeagueButton*> leagueButtons;
        eng::Button* backButton = nullptr;
        eng::SceneObject* snapList = nullptr;
        eng::RectTransform* scrollRect = nullptr;
        eng::Button* prevButton = nullptr;
        eng::Button* nextButton = nullptr;
    };
    void SetParts(Parts parts);
    const std::vector<eng::Ref<LeagueButton>>& LeagueButtons() const { return _leagueButtons; }
    eng::Button* BackButton() const { return _backButton.Get(); }
    eng::SceneObject* SnapList() const { return _snapList.Get(); }
    eng::RectTransform* ScrollRect() const { return _scrollRect.Get(); }
    eng::Button* PrevButton() const { return _prevButton.Get(); }
    eng::Button* NextButton() const { return _nextButton.Get(); }

private:
    std::vector<eng::Ref<LeagueButton>> _leagueButtons;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<eng::SceneObject> _snapList;
    eng::Ref<eng::RectTransform> _scrollRect;
    eng::Ref<eng::Button> _prevButton, _nextButton;
};

// The league cards in a list that snaps to one card at a time. The list follows a drag anywhere on the
// screen and snaps when it is let go; a drag is never a tap on a card. Whatever moves the list, and
// leaving the screen, folds the centred card's rules.
class LeagueScreenController final : public ScreenViewControllerBack<LeagueScreenView>,
                                     public eng::IBeginDragHandler,
                                     public eng::IDragHandler,
                                     public eng::IEndDragHandler {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetPurchaseController(InGamePurchaseController* controller) { _inGamePurchaseController = controller; }

    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
    bool IsShown() const;
    int CentredIndex() const { return _index; }
    void SnapTo(int index);
    // Folds the rules of the centred card.
    void HideRules();

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

protected:
    void OnInitialize() override;
    void OnDestroyed() override;

private:
    // Checks the level and the coins, offers the conversion, fixes the league and moves on.
    eng::Task<> TryLaunchLeague(std::shared_ptr<const LeagueInfo> league);
    float StripX() const;
    int Count() const { return View() ? static_cast<int>(View()->LeagueButtons().size()) : 0; }

    std::shared_ptr<const AudioModel> _switchSound;
    eng::Ref<InGamePurchaseController> _inGamePurchaseController;
    eng::Ref<SessionDataController> _sessionDataController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<PopupController> _popupController;
    eng::Ref<SceneNavigator> _sceneNavigator;
    // Each button with the listener this screen added to it, and the cards' clicks.
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _listeners;
    std::vector<eng::Subscription> _cardClicks;
    int _index = 0;
    float _dragStartX = 0;
};

// The hourly bonus: an indicator while it can be taken, a countdown to the next one otherwise.
class FreeCoinsController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetParts(eng::Button* button, TimerObject* timer, eng::SceneObject* timerText, eng::SceneObject* indicator) {
        _button = button;
        _timer = timer;
        _timerText = timerText;
        _indicator = indicator;
    }
    void SetRewardController(RewardController* rewardController) { _rewardController = rewardController; }
    void UpdateButton();
    void TryTakeReward();

protected:
    void OnStart() override;
    // The deadline may pass without the countdown seeing it (the device slept, the clock moved on), and
    // a pull of the server's state may set another one.
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<TimerObject> _timer;
    eng::Ref<eng::SceneObject> _timerText;
    eng::Ref<eng::SceneObject> _indicator;
    eng::Ref<RewardController> _rewardController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<CarromNotificator> _notificator;
    eng::ListenerId _click = 0;
    eng::Subscription _finish;
    // The deadline the button last showed.
    int64_t _shownDeadline = 0;
};

// The home page's widgets. The page's canvas belongs to the tab bar, so the view shows and hides by its
// object instead: the league choice stands in its place without the tab bar knowing.
class MainMenuView final : public ObjectScreenView {
public:
    struct Parts {
        eng::Button* playCarromButton = nullptr;
        eng::Button* playFreestyleButton = nullptr;
        BalancePanel* balancePanel = nullptr;
        eng::Button* messagesButton = nullptr;
        MainMenuTabPanel* tabPanel = nullptr;
    };
    void SetParts(Parts parts);
    eng::Button* PlayCarromButton() const { return _playCarromButton.Get(); }
    eng::Button* PlayFreestyleButton() const { return _playFreestyleButton.Get(); }
    carrom::BalancePanel* BalancePanel() const { return _balancePanel.Get(); }
    eng::Button* MessagesButton() const { return _messagesButton.Get(); }
    MainMenuTabPanel* TabPanel() const { return _tabPanel.Get(); }

private:
    eng::Ref<eng::Button> _playCarromButton, _playFreestyleButton, _messagesButton;
    eng::Ref<carrom::BalancePanel> _balancePanel;
    eng::Ref<MainMenuTabPanel> _tabPanel;
};

// The main screen: the play buttons lead to the league choice, the balance panel's buy buttons to the
// shop tab, the messages button to the word that messages are coming.
class MainMenuController final : public ScreenViewController<MainMenuView>,
                                 public eng::IInjectable,
                                 public IShopOpener {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetLeagueScreen(LeagueScreenController* leagues) { _leagues = leagues; }
    void SetShopController(ShopController* shop) { _shopController = shop; }
    void SetCollection(InventoryController* inventory, ProfileController* profile);
    void ToShop(CurrencyType currencyType) override;
    // Selects the Inventory tab on the given page (the profile's ways to the strikers and pieces).
    void ToInventory(InventoryTabType tabType);
    void ToProfile();
    void ToLeagueScreen(GameMode gameMode);
    void ToHome();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnInitialize() override {}

private:
    void ShowComingSoonPopup();
    MainMenuTabPanel* Tabs() const { return View() ? View()->TabPanel() : nullptr; }

    eng::Ref<LeagueScreenController> _leagues;
    eng::Ref<ShopController> _shopController;
    eng::Ref<InventoryController> _inventory;
    eng::Ref<ProfileController> _profile;
    eng::Ref<SessionDataController> _sessions;
    std::shared_ptr<PopupController> _popupController;
    // Each button with the listener this controller added to it.
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _listeners;
};

namespace main_menu {

// The main menu's way into the lucky-shot game: a click loads its scene, whatever the shot's state (the
// scene tells an unavailable shot itself). Hidden while no lucky-shot scene is registered.
class LuckyShotController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetButton(eng::Button* button) { _button = button; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<SceneNavigator> _sceneNavigator;
    eng::ListenerId _click = 0;
};

}  // namespace main_menu
}  // namespace carrom
