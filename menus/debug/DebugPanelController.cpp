/*
 * Builds a developer panel whose buttons change the saves, jump between scenes and try out
 * notifications, chests, seasons and advertisements; it is compiled only with
 * CARROM_DEVELOPER_PANEL. Build creates the buttons and hands them to the controller under string
 * names, and Commands holds an action for each of those names. OnCreated joins the two, so it must
 * run after Construct has found the services and Build has set the buttons. Actions check for
 * their services when pressed and skip what is missing. DebugChoice is a button that steps through
 * a list of options, which the chest commands read.
 */
#include "menus/debug/DebugPanelController.h"

#ifdef CARROM_DEVELOPER_PANEL
#include <algorithm>
#include <set>

#include "chests/ChestEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/core/IEventBus.h"
#include "match/flow/SessionDataController.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/look/MenuLook.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/notifications/CarromNotificator.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/daily/DailyRewardService.h"
#include "season/leagues/LeagueConfig.h"
#include "season/levels/LevelController.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "server/auth/AuthenticationSaveFile.h"
#include "server/facebook/AvatarSaveFile.h"
#include "store/ads/AdsCheats.h"

namespace carrom {

// --- drop-down list

void DebugChoice::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The old index may lie past the end of a shorter list, so the choice starts again at the
    // first option.
    _index = 0;
    Show();
}

void DebugChoice::Select(int index) {
    if (_options.empty()) return;
    // The double remainder wraps both ways, since % keeps the sign of a negative index: with three
    // options 3 becomes 0, and -1 gives -1 + 3 = 2. The check above keeps an empty list from
    // dividing by zero.
    _index = ((index % int(_options.size())) + int(_options.size())) % int(_options.size());
    Show();
}

void DebugChoice::Show() {
    // The dash also keeps Selected() from being asked for an option of an empty list.
    if (auto* label = _label.Get()) label->SetPlainText(_caption + ": " + (_options.empty() ? "-" : Selected()));
}

void DebugChoice::OnCreated() {
    // A press moves on by one and Select wraps past the last option. The id is kept because the
    // callback captures this and OnDestroyed has to detach it.
    if (auto* button = _button.Get()) _listener = button->OnClick().AddListener([this] { Select(_index + 1); });
    Show();
}

void DebugChoice::OnDestroyed() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListener(_listener);
}

// --- panel

namespace {

// Turns a shared component into a Ref, and a null one into an empty Ref, so the panel can check at
// each use whether it is still there.
template <class T>
eng::Ref<T> RefOf(const std::shared_ptr<T>& component) {
    return component ? eng::Ref<T>(component.get()) : eng::Ref<T>();
}

}  // namespace

// TryGet leaves a null pointer for a service that is not registered, so the panel also works where
// only some of them exist. The user and settings saves are looked up only if none was set
// beforehand.
void DebugPanelController::Construct(eng::Resolver& resolver) {
    if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    if (!_settingsSaveFile) _settingsSaveFile = resolver.TryGet<SettingsSaveFile>();
    _dailyRewardSaveFile = resolver.TryGet<DailyRewardSaveFile>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _authenticationSaveFile = resolver.TryGet<AuthenticationSaveFile>();
    _avatarSaveFile = resolver.TryGet<AvatarSaveFile>();
    _chestEngine = resolver.TryGet<ChestEngine>();
    _chestsSaveFile = resolver.TryGet<ChestsSaveFile>();
    _missionsSaveHandler = resolver.TryGet<IMissionsSaveHandler>();
    _battlePassEngine = resolver.TryGet<BattlePassEngine>();
    _battlePassSaveFile = resolver.TryGet<BattlePassSaveFile>();
    _levelController = resolver.TryGet<LevelController>();
    _upgradeEngine = resolver.TryGet<UpgradeEngine>();
    _notificator = resolver.TryGet<CarromNotificator>();
    _eventBus = resolver.TryGet<IEventBus>();
    _leagues = resolver.TryGet<LeagueConfig>();
    _sessions = RefOf(resolver.TryGet<SessionDataController>());
    _navigator = RefOf(resolver.TryGet<SceneNavigator>());
    if (!_toMainMenu && _navigator) {
        eng::Ref<SceneNavigator> navigator = _navigator;
        _toMainMenu = [navigator] {
            if (auto* n = navigator.Get()) n->ToMainMenu();
        };
    }
}

// The names must match those in DebugPanel::Build letter for letter, including the doubled ending
// of _freeCoinsNotificationButtonButton, because OnCreated joins buttons and actions by comparing
// strings. The actions capture this, so they must not outlive the controller.
std::vector<DebugPanelController::Command> DebugPanelController::Commands() {
    // Takes a pointer to one of the notificator's setup methods, so three buttons share this code.
    // The time is worked out in the inner lambda, which makes it 30 seconds after the press, not
    // after the panel was built.
    auto notify = [this](void (CarromNotificator::*setup)(eng::DateTime)) {
        return [this, setup] {
            if (_notificator) (_notificator.get()->*setup)(eng::Clock::UtcNow() + eng::TimeSpan::FromSeconds(30));
        };
    };
    auto seasonPoints = [this](int amount) {
        return [this, amount] {
            if (_eventBus) _eventBus->Post(AddSeasonPointsMessage(amount, true));
        };
    };
    auto powerPoints = [this](int amount) {
        return [this, amount] {
            if (_upgradeEngine) _upgradeEngine->AddPowerPoints(amount);
        };
    };
    return {
        {"_clearSaveButton", [this] { ClearSave(); }},
        {"_tutorialButton",
         [this] {
             if (_userSaveFile) _userSaveFile->Data().completeTutorial = false;
             if (_toMainMenu) _toMainMenu();
         }},
        {"_youWinButton", [this] { ToWin(PlayerType::Player); }},
        {"_opponentWinButton", [this] { ToWin(PlayerType::Opponent); }},
        {"_quickGameClassicButton", [this] { QuickGame(GameMode::Classic); }},
        {"_quickGameFreestyleButton", [this] { QuickGame(GameMode::Freestyle); }},
        {"_luckyShotFastTimerButton",
         [this] {
             if (_userSaveFile) _userSaveFile->Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromSeconds(30));
         }},
        {"_preLevelUpButton", [this] { AddXpToLevelEnd(10); }},
        {"_levelUpButton", [this] { AddXpToLevelEnd(0); }},
        {"_plusCoinsButton", [this] { ChangeBalance(CurrencyType::Coins, 500); }},
        {"_minusCoinsButton", [this] { ChangeBalance(CurrencyType::Coins, -500); }},
        {"_plusGemsButton1", [this] { ChangeBalance(CurrencyType::Gems, 100); }},
        {"_plusGemsButton2", [this] { ChangeBalance(CurrencyType::Gems, 1000); }},
        {"_minusGemsButton1", [this] { ChangeBalance(CurrencyType::Gems, -100); }},
        {"_minusGemsButton2", [this] { ChangeBalance(CurrencyType::Gems, -1000); }},
        {"_dailyRewardResetButton",
         [this] {
             if (_dailyRewardSaveFile) _dailyRewardSaveFile->Data() = DailyRewardData{};
         }},
        {"_dailyReward5thButton", [this] { ReplayDailyRewards(5); }},
        {"_dailyRewardLastButton",
         [this] {
             if (_remoteGlobalConfig) ReplayDailyRewards(int(_remoteGlobalConfig->Data().DailyRewards.size()));
         }},
        {"_smartAIButton",
         [this] {
             if (!_userSaveFile) return;
             UserStats& stats = _userSaveFile->Data().Stats;
             stats.successfulShots = 100;
             stats.currentLooseStreak = 0;
             stats.gamePlayed = 5;
             _userSaveFile->Save();
         }},
        {"_addPowerPointsButton10", powerPoints(10)},
        {"_addPowerPointsButton100", powerPoints(100)},
        {"_adChestButton",
         [this] {
             if (_chestEngine && _chestType && _chestLeague)
                 _chestEngine->AddChest(_chestType->Selected(), _chestLeague->Selected());
         }},
        {"_chestPreOpenTimeButton", [this] { SetChestDeadline(eng::TimeSpan::FromSeconds(10)); }},
        {"_chestPreOpenNowTimeButton",
         [this] {
             // With MinutesPerAd at 30 the deadline lies 30 * 60 + 10 = 1810 seconds ahead.
             // Without an engine only the ten seconds remain.
             const int minutes = _chestEngine ? _chestEngine->Config().MinutesPerAd : 0;
             SetChestDeadline(eng::TimeSpan::FromMinutes(minutes) + eng::TimeSpan::FromSeconds(10));
         }},
        {"_luckyShotNotificationButton", notify(&CarromNotificator::SetupLuckyShot)},
        {"_dailyRewardNotificationButton", notify(&CarromNotificator::SetupDailyReward)},
        {"_freeCoinsNotificationButtonButton", notify(&CarromNotificator::SetupFreeCoins)},
        {"_battlePassPreEndButton", [this] { SetSeasonEnd(eng::TimeSpan::FromSeconds(10)); }},
        {"_battlePassDayLeftButton", [this] { SetSeasonEnd(eng::TimeSpan::FromSeconds(86410)); }},
        {"_addSeasonPoints100Button", seasonPoints(100)},
        {"_addSeasonPoints1000Button", seasonPoints(1000)},
        {"_endCurrentSeasonButton", [this] { SetSeasonEnd(eng::TimeSpan()); }},
        {"_premiumOfferFastTimerButton",
         [this] {
             if (!_userSaveFile) return;
             _userSaveFile->Data().LastOfferShow.SetupFromNow(eng::TimeSpan());
             _userSaveFile->Save();
         }},
        {"_getPremiumPassButton",
         [this] {
             if (!_battlePassSaveFile) return;
             _battlePassSaveFile->Data().ownsBattlePass.SetValue(true);
             _battlePassSaveFile->Save();
         }},
    };
}

// Each part is cleared on its own, so a missing service does not stop the rest.
void DebugPanelController::ClearSave() {
    if (_userSaveFile) {
        // The tutorial flag comes after Reset and Load, so neither can overwrite it, and before
        // Save, so it is written with the cleared data.
        _userSaveFile->Reset();
        _userSaveFile->Load();
        // The panel is for testing the game, not for walking through the tutorial again.
        _userSaveFile->Data().completeTutorial = true;
        _userSaveFile->Save();
    }
    if (_dailyRewardSaveFile) {
        _dailyRewardSaveFile->Reset();
        _dailyRewardSaveFile->Save();
    }
    if (_settingsSaveFile) {
        _settingsSaveFile->Reset();
        _settingsSaveFile->Save();
    }
    if (_authenticationSaveFile) {
        _authenticationSaveFile->Reset();
        _authenticationSaveFile->Save();
    }
    if (_chestEngine) _chestEngine->ClearAllChests();
    if (_missionsSaveHandler) _missionsSaveHandler->SetInitialSaveData();
    if (_battlePassEngine) _battlePassEngine->SetInitialSeason();
    if (_avatarSaveFile) _avatarSaveFile->Reset();
}

void DebugPanelController::ChangeBalance(CurrencyType type, int amount) {
    if (!_userSaveFile) return;
    _userSaveFile->ChangeBalance(type, amount, false);
    _userSaveFile->Save();
}

// The winner goes into the session data before the navigator is asked to leave, so it is in place
// for whatever ToWin opens.
void DebugPanelController::ToWin(PlayerType winner) {
    auto* sessions = _sessions.Get();
    if (!sessions) return;
    sessions->GetData(true, true)->PlayerWinnerType = winner;
    if (auto* navigator = _navigator.Get()) navigator->ToWin();
}

// League and mode must both be in the session before ToGame. With no league config, or an empty
// one, the league stays as GetData returned it.
void DebugPanelController::QuickGame(GameMode mode) {
    auto* sessions = _sessions.Get();
    if (!sessions) return;
    auto session = sessions->GetData(true, true);
    // The first league, as the scene would set it.
    if (_leagues && !_leagues->Leagues().empty()) session->SetupLeague(_leagues->Leagues().front());
    session->GameMode = mode;
    if (auto* navigator = _navigator.Get()) navigator->ToGame();
}

// Adds just enough experience to stop the given number of points short of the level's limit. With
// a limit of 200 and 150 points now, below = 10 adds 200 - 10 - 150 = 40 and stops at 190, while
// below = 0 adds 50 and reaches the limit.
void DebugPanelController::AddXpToLevelEnd(int below) {
    if (!_levelController) return;
    const LevelInfo level = _levelController->CurrentLevel();
    const int missing = level.MaxXpAmount - below - level.CurrentXpAmount;
    // At 195 of 200 with below = 10 the result is -5: the player is already closer than asked, and
    // nothing is taken away.
    if (missing > 0) _levelController->AddXp(missing);
}

void DebugPanelController::ReplayDailyRewards(int days) {
    if (!_dailyRewardSaveFile || !_remoteGlobalConfig) return;
    DailyRewardService(_dailyRewardSaveFile, _remoteGlobalConfig).Emulate(days);
}

void DebugPanelController::SetChestDeadline(eng::TimeSpan fromNow) {
    if (!_chestSlot || !_chestsSaveFile) return;
    auto& slots = _chestsSaveFile->Data().ChestSaves;
    const int index = _chestSlot->SelectedIndex();
    // FillChoices numbers the slots from 0, so the chosen index is used directly as the position
    // in ChestSaves. The check covers a save that has become shorter since then and an empty one,
    // where even index 0 is out of range.
    if (index < 0 || index >= int(slots.size())) return;
    slots[size_t(index)].DateTimeSave.SetupFromNow(fromNow);
    _chestsSaveFile->Save();
}

// The buttons pass 10 seconds, zero for an end at the present moment, or 86410 seconds, which is a
// day of 24 * 3600 = 86400 seconds and ten more, so just after the press slightly over a day is
// left.
void DebugPanelController::SetSeasonEnd(eng::TimeSpan fromNow) {
    if (!_battlePassSaveFile) return;
    _battlePassSaveFile->Data().SeasonEnd.SetupFromNow(fromNow);
    _battlePassSaveFile->Save();
}

void DebugPanelController::FillChoices() {
    if (!_chestEngine) return;
    std::vector<std::string> types, leagues, slots;
    for (const ChestData& chest : _chestEngine->Config().ChestsData) {
        // The search keeps the first of equal names and the config's order: Wood/A, Wood/B, Gold/A
        // gives the types Wood, Gold and the leagues A, B.
        if (std::find(types.begin(), types.end(), chest.Type) == types.end()) types.push_back(chest.Type);
        if (std::find(leagues.begin(), leagues.end(), chest.League) == leagues.end()) leagues.push_back(chest.League);
    }
    if (_chestsSaveFile)
        for (size_t i = 0; i < _chestsSaveFile->Data().ChestSaves.size(); ++i) slots.push_back(std::to_string(i));
    if (auto* choice = _chestType.Get()) choice->SetOptions(std::move(types));
    if (auto* choice = _chestLeague.Get()) choice->SetOptions(std::move(leagues));
    if (auto* choice = _chestSlot.Get()) choice->SetOptions(std::move(slots));
}

void DebugPanelController::OnCreated() {
    FillChoices();
    auto commands = Commands();
    for (auto& [name, button] : _buttons) {
        auto* b = button.Get();
        if (!b) continue;
        // A button whose name is in no command stays without an action, and nothing reports it.
        // Each listener is remembered with its button for OnDestroyed.
        for (auto& command : commands)
            if (command.button == name) _listeners.emplace_back(b, b->OnClick().AddListener(command.action));
    }
}

// The actions capture this, so they come off the buttons before the controller goes. A button
// destroyed earlier is skipped through its Ref.
void DebugPanelController::OnDestroyed() {
    for (auto& [button, id] : _listeners)
        if (auto* b = button.Get()) b->OnClick().RemoveListener(id);
    _listeners.clear();
}

DebugPanelController& DebugPanel::Build(eng::SceneObject& parent) {
    using namespace menu_look;
    auto& root = Element(parent, "DebugPanel", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    root.AddComponent<eng::Canvas>().SetSortingOrder(90);
    root.AddComponent<eng::Image>().SetColor(ScreenBackground);
    Label(root, "Title", "Developer panel", 60, TextOnDark, {0, 880}, {900, 90});
    // OnCreated wires only the buttons it finds, and those are handed over further down, so the
    // root is switched off before the controller is added and should stay off until Build has
    // finished.
    root.SetActive(false);
    auto& controller = root.AddComponent<DebugPanelController>();
    static constexpr struct {
        const char* command;
        const char* caption;
    } Buttons[] = {{"_clearSaveButton", "Clear save"},
                   {"_tutorialButton", "Tutorial"},
                   {"_youWinButton", "You win"},
                   {"_opponentWinButton", "Opponent wins"},
                   {"_quickGameClassicButton", "Quick classic"},
                   {"_quickGameFreestyleButton", "Quick freestyle"},
                   {"_luckyShotFastTimerButton", "Lucky shot 30 s"},
                   {"_preLevelUpButton", "Almost level up"},
                   {"_levelUpButton", "Level up"},
                   {"_plusCoinsButton", "+500 coins"},
                   {"_minusCoinsButton", "-500 coins"},
                   {"_plusGemsButton1", "+100 gems"},
                   {"_plusGemsButton2", "+1000 gems"},
                   {"_minusGemsButton1", "-100 gems"},
                   {"_minusGemsButton2", "-1000 gems"},
                   {"_dailyRewardResetButton", "Daily: reset"},
                   {"_dailyReward5thButton", "Daily: 5 days"},
                   {"_dailyRewardLastButton", "Daily: all days"},
                   {"_smartAIButton", "Smart AI"},
                   {"_addPowerPointsButton10", "+10 power"},
                   {"_addPowerPointsButton100", "+100 power"},
                   {"_adChestButton", "Add chest"},
                   {"_chestPreOpenTimeButton", "Chest in 10 s"},
                   {"_chestPreOpenNowTimeButton", "Chest: ad + 10 s"},
                   {"_luckyShotNotificationButton", "Notify lucky shot"},
                   {"_dailyRewardNotificationButton", "Notify daily"},
                   {"_freeCoinsNotificationButtonButton", "Notify free coins"},
                   {"_battlePassPreEndButton", "Season ends 10 s"},
                   {"_battlePassDayLeftButton", "Season: 1 day"},
                   {"_addSeasonPoints100Button", "+100 season"},
                   {"_addSeasonPoints1000Button", "+1000 season"},
                   {"_endCurrentSeasonButton", "End season"},
                   {"_premiumOfferFastTimerButton", "Offer now"},
                   {"_getPremiumPassButton", "Premium pass"}};
    // Three columns, top down.
    constexpr float Columns[] = {-340, 0, 340};
    constexpr eng::Vec2 Size{320, 96};
    constexpr float CaptionSize = 32;
    // Fills rows of three from the top: the remainder picks the column and the whole division the
    // row. Index 4 gives column 1, x = 0, and row 1, y = 770 - 112 = 658. Steps of 340 and 112
    // leave gaps of 20 and 16 between parts of 320 by 96.
    auto place = [&](int index) { return eng::Vec2{Columns[index % 3], 770.0f - float(index / 3) * 112.0f}; };
    int index = 0;
    for (const auto& entry : Buttons) {
        // The first two entries, Clear save and Tutorial, take the danger style by position, so a
        // new entry must not be put in front of them.
        auto& button = TextButton(root, entry.command, entry.caption,
                                  index < 2 ? ButtonStyle::Danger : ButtonStyle::Secondary, place(index), Size);
        button.GetObject().FindChild("Caption")->GetComponent<eng::Text>()->SetFontSize(CaptionSize);
        controller.SetButton(entry.command, &button);
        ++index;
    }
    // The running index goes on from the buttons: those occupy 0 to 33, so the first list gets 34,
    // which is column 1 of row 11.
    auto choice = [&](const std::string& name, const std::string& caption) -> DebugChoice& {
        auto& button = TextButton(root, name, caption, ButtonStyle::Primary, place(index++), Size);
        auto& made = button.GetObject().AddComponent<DebugChoice>();
        auto* label = button.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
        label->SetFontSize(CaptionSize);
        made.SetParts(&button, label, caption);
        return made;
    };
    auto& type = choice("_chestTypeDropdown", "Type");
    auto& league = choice("_chestLeagueDropdown", "League");
    auto& slot = choice("_chestFastTimerDropdown", "Slot");
    controller.SetChestChoices(&type, &league, &slot);
    // The advertisements, tried one kind at a time.
    auto& cheats = eng::SceneObject::Create("AdsCheats", &root).AddComponent<AdsCheats>();
    static constexpr struct {
        const char* name;
        const char* caption;
        void (AdsCheats::*action)();
    } AdButtons[] = {{"_adsShowBannerButton", "Ad: banner", &AdsCheats::ShowBanner},
                     {"_adsHideBannerButton", "Ad: hide banner", &AdsCheats::HideBanner},
                     {"_adsInterstitialButton", "Ad: interstitial", &AdsCheats::ShowInterstitial},
                     {"_adsRewardButton", "Ad: rewarded", &AdsCheats::ShowReward}};
    for (const auto& entry : AdButtons) {
        // The last of these takes index 40, row 13, so y = 770 - 13 * 112 = -686. One more row
        // would lie at -798 and run into the Close button at -860, which is 110 high.
        auto& button = TextButton(root, entry.name, entry.caption, ButtonStyle::Secondary, place(index++), Size);
        button.GetObject().FindChild("Caption")->GetComponent<eng::Text>()->SetFontSize(CaptionSize);
        // The action is a pointer to a member of AdsCheats, called on a Ref looked up at the
        // press. These buttons bypass the controller and its name table.
        button.OnClick().AddListener([target = eng::Ref<AdsCheats>(&cheats), action = entry.action] {
            if (auto* c = target.Get()) (c->*action)();
        });
    }
    auto& close = TextButton(root, "CloseButton", "Close", ButtonStyle::Primary, {0, -860}, {360, 110});
    eng::Ref<eng::SceneObject> self(&root);
    close.OnClick().AddListener([self] {
        // Close only hides the root; the objects and listeners stay, so the panel can be shown
        // again by activating it.
        if (auto* r = self.Get()) r->SetActive(false);
    });
    return controller;
}

}  // namespace carrom
#endif
