#include "menus/road/MainMenu.h"

#include <algorithm>

#include "chests/ChestEngine.h"
#include "chests/ChestsTemplates.h"
#include "chests/popup/ChestPopup.h"
#include "chests/popup/OwedChestsOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/Resolver.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Canvas.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/flow/SessionDataController.h"
#include "menus/avatar/AvatarView.h"
#include "menus/avatar/AvatarViewUpdater.h"
#include "menus/debug/DebugPanelController.h"
#include "menus/heavy/HeavyFeatureLayer.h"
#include "menus/inventory/InventoryScreen.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/notifications/CarromNotificator.h"
#include "menus/notifications/ReminderBanner.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/RewardController.h"
#include "menus/profile/EditNamePopup.h"
#include "menus/profile/ProfileScreen.h"
#include "menus/road/LeagueEntry.h"
#include "menus/road/LuckyShotButton.h"
#include "menus/road/OwedMissionProgress.h"
#include "menus/road/OwedSeasonPoints.h"
#include "menus/road/RoadKit.h"
#include "menus/road/RoadScenes.h"
#include "menus/settings/SettingsScreen.h"
#include "menus/tabs/TabButton.h"
#include "menus/tabs/TabPage.h"
#include "menus/tabs/TabPanel.h"
#include "menus/timers/TimerListeners.h"
#include "menus/tutorial/TutorialController.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/battlepass/ui/ChestInfoPopup.h"
#include "season/leagues/LeagueConfig.h"
#include "season/leagues/LeagueInfo.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "season/ui/SeasonMenu.h"
#include "social/SocialScreens.h"
#include "social/friends/ui/FriendsScreen.h"
#include "store/offers/MainMenuOffers.h"
#include "store/purchase/InGamePurchaseController.h"
#include "store/purchase/InGamePurchaseInstaller.h"
#include "store/shop/ShopBuilder.h"

namespace carrom {

using namespace menu_look;

namespace {

// From one league card's centre to the next.
constexpr float LeaguePitch = 820;

}  // namespace

// --- league screen

void LeagueScreenView::SetParts(Parts parts) {
    _leagueButtons.clear();
    for (auto* button : parts.leagueButtons) _leagueButtons.emplace_back(button);
    _backButton = parts.backButton;
    _snapList = parts.snapList;
    _scrollRect = parts.scrollRect;
    _prevButton = parts.prevButton;
    _nextButton = parts.nextButton;
}

void LeagueScreenController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack::Construct(resolver);
    _userSaveFile = resolver.Get<UserSaveFile>();
    _popupController = resolver.TryGet<PopupController>();
    if (auto sessions = resolver.TryGet<SessionDataController>()) _sessionDataController = eng::Ref(sessions.get());
    if (auto navigator = resolver.TryGet<SceneNavigator>()) _sceneNavigator = eng::Ref(navigator.get());
    _switchSound = road_kit::Sound("league_switch");
}

eng::Task<> LeagueScreenController::ShowAsync() {
    // The play button set the mode just before; the level may have moved since the last show.
    auto session = _sessionDataController ? _sessionDataController->GetData(false, false) : nullptr;
    const GameMode mode = session ? session->GameMode : GameMode::Classic;
    if (auto* view = View())
        for (const auto& card : view->LeagueButtons())
            if (auto* c = card.Get(); c && c->Info()) c->Setup(mode, _userSaveFile->Level() < c->Info()->MinLevel());
    eng::Ref<LeagueScreenController> self(this);
    co_await ScreenViewControllerBack::ShowAsync();
    if (auto* screen = self.Get()) screen->SnapTo(screen->_index);
}

eng::Task<> LeagueScreenController::HideAsync() {
    // However the screen is left (its back button, the back key, a tab), it comes back folded.
    HideRules();
    return ScreenViewControllerBack::HideAsync();
}

bool LeagueScreenController::IsShown() const {
    auto* view = View();
    return view && view->IsShown();
}

void LeagueScreenController::OnInitialize() {
    auto* view = View();
    if (!view) return;
    for (const auto& card : view->LeagueButtons())
        if (auto* c = card.Get())
            _cardClicks.push_back(c->OnClick.Subscribe(
                [this](std::shared_ptr<const LeagueInfo> info) { eng::Forget(TryLaunchLeague(std::move(info))); }));
    auto listen = [this](eng::Button* button, std::function<void()> action) {
        if (button) _listeners.emplace_back(eng::Ref(button), button->OnClick().AddListener(std::move(action)));
    };
    listen(view->PrevButton(), [this] { SnapTo(_index - 1); });
    listen(view->NextButton(), [this] { SnapTo(_index + 1); });
    // The back button leaves through the screen's first transition, which folds the rules on the way.
}

void LeagueScreenController::SnapTo(int index) {
    const int count = Count();
    if (count == 0) return;
    const int clamped = std::clamp(index, 0, count - 1);
    // A card that leaves the centre folds its rules, and so does the one that takes it.
    HideRules();
    if (clamped != _index) road_kit::Play(_switchSound);
    _index = clamped;
    HideRules();
    auto* view = View();
    // The centred card stands in the middle; its neighbours peek in from the sides.
    if (auto* strip = view->SnapList())
        eng::RectTransform::Of(*strip).SetAnchoredPosition({-LeaguePitch * float(_index), 0});
    if (auto* prev = view->PrevButton()) prev->GetObject().SetActive(_index > 0);
    if (auto* next = view->NextButton()) next->GetObject().SetActive(_index < count - 1);
}

float LeagueScreenController::StripX() const {
    auto* strip = View() ? View()->SnapList() : nullptr;
    return strip ? eng::RectTransform::Of(*strip).AnchoredPosition().x : 0;
}

void LeagueScreenController::HideRules() {
    if (_index < 0 || _index >= Count()) return;
    if (auto* card = View()->LeagueButtons()[static_cast<size_t>(_index)].Get()) card->HideRules();
}

void LeagueScreenController::OnBeginDrag(eng::PointerEventData&) {
    HideRules();
    _dragStartX = StripX();
}

void LeagueScreenController::OnDrag(eng::PointerEventData& data) {
    auto* strip = View() ? View()->SnapList() : nullptr;
    auto* canvas = strip ? eng::Canvas::Of(*strip) : nullptr;
    if (!canvas || canvas->ScaleFactor() <= 0) return;
    // The list moves as far as the pointer since it was pressed (screen pixels to canvas units), held
    // within half a card past either end.
    const float count = float(Count());
    const float x = std::clamp(_dragStartX + (data.position.x - data.pressPosition.x) / canvas->ScaleFactor(),
                               -LeaguePitch * (count - 0.5f), LeaguePitch * 0.5f);
    eng::RectTransform::Of(*strip).SetAnchoredPosition({x, 0});
}

void LeagueScreenController::OnEndDrag(eng::PointerEventData&) {
    // A quarter of a card is enough to turn to the next one; less falls back.
    const float moved = -StripX() / LeaguePitch - float(_index);
    int target = _index;
    if (moved > 0.25f) target = _index + std::max(1, int(std::lround(moved)));
    if (moved < -0.25f) target = _index + std::min(-1, int(std::lround(moved)));
    SnapTo(target);
}

eng::Task<> LeagueScreenController::TryLaunchLeague(std::shared_ptr<const LeagueInfo> league) {
    if (!league || !_sessionDataController) co_return;
    auto session = _sessionDataController->GetData(false, false);
    const bool canEnter = co_await CanEnterLeague(*league, session->GameMode, *_userSaveFile,
                                                  _inGamePurchaseController.Get(), _popupController.get(), true);
    if (!canEnter) co_return;
    session->SetupLeague(league);
    if (_sceneNavigator) _sceneNavigator->ToPreGame();
}

void LeagueScreenController::OnDestroyed() {
    ScreenViewControllerBack::OnDestroyed();
    for (auto& click : _cardClicks) click.Dispose();
    _cardClicks.clear();
    for (auto& [button, listener] : _listeners)
        if (auto* b = button.Get()) b->OnClick().RemoveListener(listener);
    _listeners.clear();
}

// --- free coins

void FreeCoinsController::Construct(eng::Resolver& resolver) {
    _userSaveFile = resolver.Get<UserSaveFile>();
    _config = resolver.Get<RemoteGlobalConfig>();
    _notificator = resolver.TryGet<CarromNotificator>();
}

void FreeCoinsController::OnStart() {
    if (auto* timer = _timer.Get()) _finish = timer->onFinish.Subscribe([this] { UpdateButton(); });
    if (auto* button = _button.Get()) _click = button->OnClick().AddListener([this] { TryTakeReward(); });
    UpdateButton();
}

void FreeCoinsController::OnUpdate() {
    auto& deadline = _userSaveFile->Data().freeCoinsDate;
    const bool available = deadline.IsEmpty() || deadline.IsOver();
    auto* waiting = _timerText.Get();
    // Either way: the deadline passed unseen, or the server's state moved it on.
    if ((waiting && waiting->ActiveSelf() == available) || deadline.Value().Ticks() != _shownDeadline) UpdateButton();
}

void FreeCoinsController::OnDestroyed() {
    _finish.Dispose();
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_click);
}

void FreeCoinsController::UpdateButton() {
    auto& deadline = _userSaveFile->Data().freeCoinsDate;
    _shownDeadline = deadline.Value().Ticks();
    const bool available = deadline.IsEmpty() || deadline.IsOver();
    if (_indicator) _indicator->SetActive(available);
    if (_timerText) _timerText->SetActive(!available);
    if (!available)
        if (auto* timer = _timer.Get()) timer->Setup(deadline.TimeRemainsFromNow());
}

void FreeCoinsController::TryTakeReward() {
    auto& deadline = _userSaveFile->Data().freeCoinsDate;
    if (!deadline.IsEmpty() && !deadline.IsOver()) return;
    const HourlyBonus bonus = _config->Data().HourlyBonus;
    RewardController* rewards = _rewardController.Get();
    {
        // The deadline and the coins: one write, so the bonus is taken once and never lost; the coins are
        // held back for the reward popup.
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        deadline.SetupFromNow(eng::TimeSpan::FromMinutes(60.0 * bonus.HoursPeriod));
        _userSaveFile->ChangeBalance(CurrencyType::Coins, bonus.CoinsAmount, rewards != nullptr);
    }
    if (_notificator) _notificator->SetupFreeCoins(deadline.Value());
    UpdateButton();
    CarromAnalytics::ReportEarnVirtualCurrency("FreeCoins", CurrencyType::Coins, bonus.CoinsAmount,
                                               _userSaveFile->Data().Stats);
    if (rewards) eng::Forget(rewards->ShowHeldBackRewardAsync(CurrencyData(CurrencyType::Coins, bonus.CoinsAmount)));
}

// --- main screen

void MainMenuView::SetParts(Parts parts) {
    _playCarromButton = parts.playCarromButton;
    _playFreestyleButton = parts.playFreestyleButton;
    _balancePanel = parts.balancePanel;
    _messagesButton = parts.messagesButton;
    _tabPanel = parts.tabPanel;
}

void MainMenuController::Construct(eng::Resolver& resolver) {
    if (auto sessions = resolver.TryGet<SessionDataController>()) _sessions = eng::Ref(sessions.get());
    _popupController = resolver.TryGet<PopupController>();
}

void MainMenuController::OnCreated() {
    ScreenViewController::OnCreated();
    MainMenuView* view = View();
    if (!view) return;
    auto listen = [this](eng::Button* button, std::function<void()> action) {
        if (button) _listeners.emplace_back(eng::Ref(button), button->OnClick().AddListener(std::move(action)));
    };
    listen(view->PlayCarromButton(), [this] { ToLeagueScreen(GameMode::Classic); });
    listen(view->PlayFreestyleButton(), [this] { ToLeagueScreen(GameMode::Freestyle); });
    listen(view->MessagesButton(), [this] { ShowComingSoonPopup(); });
    if (auto* balances = view->BalancePanel())
        for (CurrencyView* currency : balances->Views())
            if (currency) listen(currency->BuyButton(), [this, type = currency->GetCurrencyType()] { ToShop(type); });
    // Another tab takes the screen from the league choice, which stands over every page.
    if (auto* tabs = Tabs())
        tabs->SetOnSelected([this] {
            if (auto* leagues = _leagues.Get(); leagues && leagues->IsShown()) ToHome();
        });
}

void MainMenuController::ShowComingSoonPopup() {
    if (_popupController)
        eng::Forget(_popupController->ShowPopUpAsync<ComingSoonPopup>(eng::CancellationToken::None()));
}

void MainMenuController::ToLeagueScreen(GameMode gameMode) {
    if (!_sessions) return;
    _sessions->GetData(false, false)->GameMode = gameMode;
    // The home page hides at once, before the league screen shows.
    eng::Forget(HideAsync());
    if (auto* leagues = _leagues.Get()) eng::Forget(leagues->ShowAsync());
}

void MainMenuController::ToHome() {
    if (auto* leagues = _leagues.Get(); leagues && leagues->IsShown()) eng::Forget(leagues->HideAsync());
    eng::Forget(ShowAsync());
}

void MainMenuController::SetCollection(InventoryController* inventory, ProfileController* profile) {
    _inventory = inventory;
    _profile = profile;
    if (inventory)
        inventory->SetOnBack([this] {
            if (auto* tabs = Tabs()) tabs->Select(0);
        });
    if (profile)
        profile->SetToInventory([this](bool pucks) {
            // Off the profile first, then onto the inventory page it names.
            if (auto* p = _profile.Get()) p->TransitionTo(nullptr);
            ToInventory(pucks ? InventoryTabType::Pucks : InventoryTabType::Striker);
        });
}

void MainMenuController::ToInventory(InventoryTabType tabType) {
    ToHome();
    if (auto* tabs = Tabs()) tabs->Select(2);
    if (auto* inventory = _inventory.Get()) inventory->SelectTab(tabType);
}

void MainMenuController::ToProfile() {
    if (auto* profile = _profile.Get()) eng::Forget(profile->ShowAsync());
}

void MainMenuController::ToShop(CurrencyType currencyType) {
    ToHome();
    if (auto* tabs = Tabs()) tabs->Select(3);
    // The shop lays itself out as it shows; the section is found once it stands.
    if (auto* shop = _shopController.Get()) shop->SnapToWhenShown(currencyType);
}

void MainMenuController::OnDestroyed() {
    ScreenViewController::OnDestroyed();
    for (auto& [button, listener] : _listeners)
        if (auto* b = button.Get()) b->OnClick().RemoveListener(listener);
    _listeners.clear();
}

// --- the scene

namespace {

class ShopOpener final : public IShopOpener {
public:
    explicit ShopOpener(MainMenuController& controller) : _controller(&controller) {}
    void ToShop(CurrencyType type) override {
        if (auto* c = _controller.Get()) c->ToShop(type);
    }

private:
    eng::Ref<MainMenuController> _controller;
};

class MainMenuInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override { road_kit::BindSceneServices(container); }
};

LeagueButton& LeagueCard(eng::SceneObject& strip, const std::shared_ptr<LeagueInfo>& league, int index) {
    auto& card = Panel(strip, "League" + std::to_string(index), MenuArt::Current().LightPanel(),
                       {LeaguePitch * float(index), 0}, {760, 1100})
                     .GetObject();
    LeagueButton::Parts parts;
    Label(card, "Title", league->Title(), 64, TextOnLight, {0, 460}, {700, 100});
    auto& icon = Centered(card, "Icon", {0, 250}, {280, 280}).GetObject();
    auto& image = icon.AddComponent<eng::Image>();
    image.SetPreserveAspect(true);
    image.SetSprite(road_kit::LeagueIcon(*league));
    parts.rulesText = &Label(card, "Rules", "", 40, TextOnLightSecondary, {-50, 70}, {560, 70});
    Label(card, "FeeCaption", "Entry", 32, TextOnLightSecondary, {-170, 5}, {320, 44});
    Label(card, "PrizeCaption", "Prize", 32, TextOnLightSecondary, {170, 5}, {320, 44});
    parts.entryFeeText = &Label(card, "Fee", "", 48, TextOnLight, {-170, -45}, {320, 70});
    parts.prizeText = &Label(card, "Prize", "", 48, TextOnLight, {170, -45}, {320, 70});
    parts.expText = &Label(card, "Exp", "", 40, TextOnLightSecondary, {-170, -130}, {320, 60});
    parts.cpText = &Label(card, "Points", "", 40, TextOnLightSecondary, {170, -130}, {320, 60});
    parts.playersOnlineText = &Label(card, "Online", "", 36, TextOnLightSecondary, {0, -215}, {600, 60});
    auto& available = Centered(card, "Available", {0, -390}, {500, 150}).GetObject();
    parts.button = &TextButton(available, "Play", "Play", ButtonStyle::Primary, {0, 0}, {460, 140});
    auto& locked = Centered(card, "Locked", {0, -390}, {500, 150}).GetObject();
    auto& lockButton = TextButton(locked, "Play", "Level " + std::to_string(league->MinLevel()), ButtonStyle::Secondary,
                                  {0, 0}, {460, 140});
    locked.SetActive(false);
    parts.availableState = &available;
    parts.lockState = &locked;
    // Under the rules line, over the fee, the prize and the figures, clear of the play button.
    LeagueButton::BuildRules(card, parts, {{0, -147}, {700, 330}, {290, 70}});
    auto& button = card.AddComponent<LeagueButton>();
    button.SetInfo(league);
    button.SetRulesTextFormat("Rules: {0} pieces, {1}");
    button.SetParts(parts);
    // A locked card's button raises the same click: the launch answers with the level it needs.
    lockButton.OnClick().AddListener([&button] { button.OnClick.Raise(button.Info()); });
    return button;
}

// The shop tab: the shop screen, shown and hidden with its tab.
ShopController& BuildShopPage(eng::Scene& scene) {
    // The project's packs, which every configuration document applied reaches, the open shop's too.
    auto products = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer().TryGet<ProductConfig>();
    auto& shop = ShopBuilder::Build(scene, products ? products : ShopBuilder::DefaultProducts());
    shop.GetObject().AddComponent<ScreenControllerTabPage>();
    // The tab bar names the page; the balances stand where the shop's own title would.
    if (auto* title = shop.GetObject().FindChild("Title")) title->SetActive(false);
    // Hidden until its tab shows it: under the home page its texts would show through the gaps.
    if (auto* canvas = shop.GetObject().GetComponent<eng::Canvas>()) canvas->SetEnabled(false);
    return shop;
}

eng::SceneObject& Page(eng::Scene& scene, const std::string& name) {
    auto& page = eng::SceneObject::Create(name + "Page", scene);
    page.AddComponent<eng::Canvas>().SetEnabled(false);
    page.AddComponent<CanvasTabPage>();
    return page;
}

// A page that is a whole screen: its canvas stays on (the screen shows and hides itself) and under the
// menu's canvas, so the balances and the tab bar stay over it.
eng::SceneObject& ScreenPage(eng::Scene& scene, const std::string& name) {
    auto& page = eng::SceneObject::Create(name + "Page", scene);
    page.AddComponent<eng::Canvas>().SetSortOrder(-1);
    return page;
}

// The reminders that came due, in a banner over the top of every page; it never takes a tap.
void ReminderBannerOn(eng::SceneObject& canvas) {
    auto& holder = Centered(canvas, "Reminders", {0, 690}, {960, 150}).GetObject();
    auto& banner = Panel(holder, "Banner", MenuArt::Current().LightPanel(), {0, 0}, {960, 150});
    banner.SetRaycastTarget(false);
    Panel(banner.GetObject(), "Icon", MenuArt::Current().Get("ui/bell.svg", 0, 128), {-400, 0}, {96, 96})
        .SetRaycastTarget(false);
    auto& title =
        Label(banner.GetObject(), "Title", "", 44, TextOnLight, {60, 30}, {780, 60}, eng::TextAlignment::Left);
    auto& text =
        Label(banner.GetObject(), "Text", "", 34, TextOnLightSecondary, {60, -30}, {780, 50}, eng::TextAlignment::Left);
    holder.AddComponent<ReminderBanner>().SetParts(&banner.GetObject(), &title, &text);
}

// A chest a won match is owed and that no slot was offered yet (the game ended between the match and
// its win scene) goes to the slots before they are drawn.
void SettleOwedChest() {
    auto& container = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer();
    auto save = container.TryGet<UserSaveFile>();
    auto chests = container.TryGet<ChestEngine>();
    auto leagues = container.TryGet<LeagueConfig>();
    if (!save || !chests || !leagues) return;
    const UserData& data = save->Data();
    if (data.pendingChestMatch <= chests->GetChestData(false).LastMatchChest) return;
    for (const auto& league : leagues->Leagues())
        if (league->Name() == data.pendingChestLeague) {
            chests->GetMatchChest(*league, data.pendingChestMatch);
            return;
        }
}

// Season points a match is owed and that the win scene did not add (the game ended before it) are added
// before the battle-pass button is drawn.
void SettleOwedPoints() {
    auto& container = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer();
    auto save = container.TryGet<UserSaveFile>();
    auto pass = container.TryGet<BattlePassSaveFile>();
    auto engine = pass ? container.TryGet<BattlePassEngine>() : nullptr;
    if (save && pass && engine) SettleOwedSeasonPoints(*save, *pass, *engine);
}

// The missions' part of a match that the win scene did not apply (the game ended before it) reaches the
// missions before their button is drawn.
void SettleOwedMissions() {
    auto& container = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer();
    auto save = container.TryGet<UserSaveFile>();
    auto bus = container.TryGet<IEventBus>();
    if (!save || !bus || save->Data().pendingMissionMatch <= 0) return;
    auto missions = container.TryGet<IMissionsSaveHandler>();
    if (!missions) return;
    SettleOwedMissionProgress(*save, *missions, *bus, container.TryGet<ItemDataProvider>().get(),
                              container.TryGet<RemoteGlobalConfig>().get());
}

// The player's card on the home page: avatar in its frame, name, level; a tap opens the profile.
eng::Button& ProfileCard(eng::SceneObject& parent) {
    auto& card = Panel(parent, "ProfileCard", MenuArt::Current().RaisedPanel(), {-250, 730}, {500, 150}).GetObject();
    auto& button = card.AddComponent<eng::Button>();
    auto& avatar = Centered(card, "Avatar", {-180, 0}, {110, 110}).GetObject().AddComponent<eng::Image>();
    auto& frame = Centered(card, "Frame", {-180, 0}, {126, 126}).GetObject().AddComponent<eng::Image>();
    avatar.SetRaycastTarget(false);
    frame.SetRaycastTarget(false);
    auto& name = Label(card, "Name", "", 40, TextOnDark, {60, 22}, {340, 56}, eng::TextAlignment::Left);
    name.SetWrapping(false);
    auto& level = Label(card, "Level", "", 30, TextOnDarkSecondary, {60, -30}, {340, 44}, eng::TextAlignment::Left);
    auto& view = card.AddComponent<AvatarView>();
    view.SetAvatarImage(&avatar);
    view.SetFrameImage(&frame);
    view.SetNameText(&name);
    view.SetLevelText(&level);
    card.AddComponent<AvatarViewUpdater>();
    return button;
}

}  // namespace

void MainMenuScene::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &MainMenuScene::Build);
}

void MainMenuScene::Build(eng::Scene& scene) {
    SettleOwedChest();
    SettleOwedPoints();
    SettleOwedMissions();
    RegisterRoadTemplates();
    if (!eng::AssetCatalog::Current().HasTemplate(HomeChestsKey)) RegisterChestsTemplates();
    auto& canvas = road_kit::Canvas(scene);

    // The pages: home holds the play buttons, the chest slots and the free coins; the others come later.
    const char* names[] = {"Home", "Friends", "Inventory", "Shop"};
    std::vector<eng::SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        if (i == 1)
            pages.push_back(&FriendsScreen::BuildPage(scene));
        else
            pages.push_back(i == 2 ? &ScreenPage(scene, names[i]) : &Page(scene, names[i]));
    }
    auto& inventory = InventoryScreen::Build(*pages[2]);
    inventory.GetObject().AddComponent<ScreenControllerTabPage>();
    // The balances stand where the screen's own title and back button would: the tab bar and the back
    // key lead home instead.
    for (const auto& child : inventory.GetObject().Children())
        if (child->Name() == "Title" || child->Name() == "Back") child->SetActive(false);
    auto& shop = BuildShopPage(scene);
    pages.push_back(&shop.GetObject());
    auto& homeRoot = Centered(*pages[0], "HomeContent", {0, 0}, {1080, 1920}).GetObject();
    Label(homeRoot, "Title", "Carrom", 110, TextOnDark, {0, 560}, {900, 160});
    auto& playClassic = TextButton(homeRoot, "PlayClassic", "Play Classic", ButtonStyle::Primary, {0, 330}, {620, 170});
    auto& playFreestyle =
        TextButton(homeRoot, "PlayFreestyle", "Play Freestyle", ButtonStyle::Secondary, {0, 150}, {620, 130});
    // A first run is led into the tutorial: its entry shows while the save says it is not done.
    auto& tutorialEntry =
        TextButton(homeRoot, "TutorialButton", "Learn to play", ButtonStyle::Primary, {0, -110}, {560, 100});
    tutorialEntry.GetObject().SetActive(false);
    homeRoot.AddComponent<TutorialController>().SetRoot(&tutorialEntry.GetObject());
    tutorialEntry.OnClick().AddListener([] { road_kit::Navigate(&SceneNavigator::ToTutorial); });
    auto& profileCard = ProfileCard(homeRoot);
    auto& luckyShot = LuckyShotButton::Build(homeRoot, {290, 730}, {400, 130});
    luckyShot.GetObject().SetActive(eng::Engine::Current().Scenes().IsRegistered(SceneNavigator::Scenes{}.luckyShot));
    luckyShot.GetObject().AddComponent<main_menu::LuckyShotController>().SetButton(&luckyShot);
    auto& chests = BuildHomeChests(homeRoot);
    eng::RectTransform::Of(chests).SetAnchoredPosition({0, -330});

    // The free coins, under the balances.
    auto& freeCoins = Panel(homeRoot, "FreeCoins", MenuArt::Current().RaisedPanel(), {0, -600}, {620, 140}).GetObject();
    auto& freeButton = freeCoins.AddComponent<eng::Button>();
    Panel(freeCoins, "Icon", MenuArt::Current().Coins(), {-230, 0}, {96, 96});
    auto& indicator = Centered(freeCoins, "Indicator", {60, 0}, {440, 120}).GetObject();
    Label(indicator, "Caption", "Free coins!", 52, TextOnDark, {0, 0}, {440, 100});
    auto& timerObject = Centered(freeCoins, "Countdown", {60, 0}, {440, 120}).GetObject();
    auto& timerLabel = Label(timerObject, "Time", "", 48, TextOnDarkSecondary, {0, 0}, {440, 100});
    auto& timer = freeCoins.AddComponent<TimerObject>();
    timer.SetTimerType(TimerType::RealTime);
    auto& timerText = timerObject.AddComponent<TimerTextView>();
    timerText.SetLabelText(&timerLabel);
    timerText.SetFormat("Next in {0:hh}:{0:mm}:{0:ss}");
    timer.AddListener(timerText);

    // The league choice, over the home page while shown.
    auto& leagueScreen = Centered(canvas, "LeagueScreen", {0, 0}, {1080, 1920}).GetObject();
    leagueScreen.AddComponent<eng::Image>().SetColor(ScreenBackground);
    Label(leagueScreen, "Title", "Choose a league", 72, TextOnDark, {0, 720}, {900, 100});
    auto& strip = Centered(leagueScreen, "Strip", {0, -20}, {760, 1100}).GetObject();
    std::vector<LeagueButton*> cards;
    auto leagues = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer().Get<LeagueConfig>();
    int index = 0;
    for (const auto& league : leagues->Leagues()) cards.push_back(&LeagueCard(strip, league, index++));
    auto& prev = TextButton(leagueScreen, "Prev", "<", ButtonStyle::Secondary, {-470, 0}, {110, 160});
    auto& next = TextButton(leagueScreen, "Next", ">", ButtonStyle::Secondary, {470, 0}, {110, 160});
    auto& back = TextButton(leagueScreen, "Back", "Back", ButtonStyle::Secondary, {-360, 600}, {240, 100});
    auto& leagueView = leagueScreen.AddComponent<LeagueScreenView>();
    leagueView.SetParts({cards, &back, &strip, &eng::RectTransform::Of(leagueScreen), &prev, &next});
    auto& leagueController = leagueScreen.AddComponent<LeagueScreenController>();
    leagueController.SetView(&leagueView);
    leagueScreen.SetActive(false);

    // The settings, beside the title.
    auto& settings = SettingsScreen::BuildOverlay(scene, eng::AssetCatalog::Current().Root());
    auto& settingsButton = road_kit::IconButton(homeRoot, "SettingsButton", "match/options.svg", {420, 560});
    auto& messagesButton = road_kit::IconButton(homeRoot, "MessagesButton", "ui/mail.svg", {285, 560});
    settingsButton.OnClick().AddListener([&settings] { eng::Forget(settings.ShowAsync()); });

    // The balances, above every page, and the tab bar at the bottom.
    auto& balances = road_kit::Balances(canvas, {0, 860});
    auto& bar = Panel(canvas, "TabBar", MenuArt::Current().DarkPanel(), {0, -880}, {1080, 170}).GetObject();
    auto& tabs = bar.AddComponent<MainMenuTabPanel>();
    for (int i = 0; i < 4; ++i) {
        auto& tab = Centered(bar, names[i], {-405 + float(i) * 270, 0}, {250, 150}).GetObject();
        tab.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
        tab.AddComponent<eng::Button>();
        auto& selected = Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {240, 130});
        auto& unselected = Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {240, 130});
        Label(tab, "Caption", names[i], 38, TextOnDark, {0, 0}, {240, 60});
        auto& button = tab.AddComponent<TabButton>();
        button.SetPage(i == 2 ? static_cast<TabPage*>(inventory.GetObject().GetComponent<ScreenControllerTabPage>())
                              : pages[i]->GetComponent<TabPage>());
        button.SetSelectedStateObject(&selected.GetObject());
        button.SetDefaultStateObject(&unselected.GetObject());
        tabs.AddButton(button);
    }

    // The popups on a canvas of their own, over the pages.
    auto& popupCanvas = eng::SceneObject::Create("PopupCanvas", scene);
    popupCanvas.AddComponent<eng::Canvas>().SetSortOrder(10);
    // The profile, over the pages and the tab bar, under the popups.
    auto& profileCanvas = eng::SceneObject::Create("ProfileCanvas", scene);
    profileCanvas.AddComponent<eng::Canvas>().SetSortOrder(5);
    auto& profile = ProfileScreen::Build(profileCanvas);
    auto& popups = road_kit::Popups(popupCanvas);
    AddChestPopups(popups);
    FriendsScreen::AddPopups(popups);
    auto& rewards = popupCanvas.AddComponent<RewardController>();
    SeasonMenu::Build(homeRoot, canvas, popups, rewards);
    PlaceHeavyFeatureLoader(scene);
    SocialScreens::AddToMainMenu(homeRoot, popups, rewards);
#ifdef CARROM_DEVELOPER_PANEL
    // A debug build's way to the developer panel, in the corner across from the settings.
    auto& debugPanel = DebugPanel::Build(popupCanvas);
    TextButton(homeRoot, "DebugButton", "Dev", ButtonStyle::Danger, {-420, 560}, {140, 100})
        .OnClick()
        .AddListener([panel = eng::Ref<eng::SceneObject>(&debugPanel.GetObject())] {
            if (auto* p = panel.Get()) p->SetActive(true);
        });
#endif
    ReminderBannerOn(popupCanvas);

    auto& menuObject = eng::SceneObject::Create("MainMenu", scene);
    auto& menuView = homeRoot.AddComponent<MainMenuView>();
    menuView.SetParts({&playClassic, &playFreestyle, &balances, &messagesButton, &tabs});
    auto& menu = menuObject.AddComponent<MainMenuController>();
    menu.SetView(&menuView);
    menu.SetLeagueScreen(&leagueController);
    // Back, by its button or the key, leads home.
    leagueController.AddTransition(Transition(&back, &menu));
    menu.SetShopController(&shop);
    MainMenuOffers::Build(scene, popups, shop);
    shop.SetRewardController(&rewards);
    // A chest bought in the shop opens at once; it never goes into a slot. One paid for and never given
    // (the game ended before its popup gave it) opens as the menu starts.
    auto& owedChests = menuObject.AddComponent<OwedChestsOpener>();
    owedChests.SetPopupController(popups);
    shop.SetChestActions([&owedChests](const ChestData&) { owedChests.Open(); },
                         [&popups](const ChestData& chest) {
                             eng::Forget(popups.ShowPopUpAsync<ChestInfoPopup, ChestData>(chest, {}));
                         });
    eng::SceneObject::Create("OwedChests", scene).AddComponent<road_kit::StartHook>().Set([&owedChests] {
        owedChests.Open();
    });
    menu.SetCollection(&inventory, &profile);
    profileCard.OnClick().AddListener([&menu] { menu.ToProfile(); });
    auto& freeController = freeCoins.AddComponent<FreeCoinsController>();
    freeController.SetParts(&freeButton, &timer, &timerObject, &indicator);
    freeController.SetRewardController(&rewards);

    auto& purchase = menuObject.AddComponent<InGamePurchaseController>();
    purchase.SetMainMenuController(std::make_shared<ShopOpener>(menu));
    leagueController.SetPurchaseController(&purchase);
    shop.SetPurchaseController(&purchase);

    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    popupInstaller.SetPopupController(&popups);
    context.AddInstallerComponent(popupInstaller);
    auto& purchaseInstaller = context.GetObject().AddComponent<InGamePurchaseInstaller>();
    purchaseInstaller.SetPurchaseController(&purchase);
    context.AddInstallerComponent(purchaseInstaller);
    context.AddInstaller<MainMenuInstaller>();
    eng::SceneObject::Create("SceneRoot", scene).AddComponent<MainMenuSceneRoot>();
    // The purchase controller credits a conversion through the reward popup.
    menuObject.AddComponent<road_kit::StartHook>().Set(
        [&purchase, &rewards] { purchase.SetRewardController(rewards); });
}

namespace main_menu {

void LuckyShotController::Construct(eng::Resolver& resolver) {
    if (auto navigator = resolver.TryGet<SceneNavigator>()) _sceneNavigator = eng::Ref(navigator.get());
}

void LuckyShotController::OnCreated() {
    if (auto* button = _button.Get())
        _click = button->OnClick().AddListener([this] {
            if (auto* navigator = _sceneNavigator.Get()) navigator->ToLuckyShot();
        });
}

void LuckyShotController::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_click);
}

}  // namespace main_menu
}  // namespace carrom
