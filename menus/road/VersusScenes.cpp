#include "menus/road/VersusScenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "chests/ChestEngine.h"
#include "chests/ChestsTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Resolver.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "engine/ui/Canvas.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/ProfileCreatorConfig.h"
#include "match/flow/SessionDataController.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/road/OwedMissionProgress.h"
#include "menus/road/OwedSeasonPoints.h"
#include "menus/road/RoadKit.h"
#include "menus/road/RoadScenes.h"
#include "menus/road/RoadPopups.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/events/LevelUpEventMessage.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/leagues/LeagueInfo.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "store/ads/IAdsService.h"

namespace carrom {

using namespace menu_look;

namespace {

constexpr const char* ModeName(GameMode mode) {
    return mode == GameMode::Classic ? "Classic" : "Freestyle";
}

// Waits on the game clock; false when the scene went meanwhile.
eng::Task<bool> Wait(eng::Component* owner, double milliseconds, eng::CancellationToken ct) {
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(owner, milliseconds, ct));
    co_return !ct.IsCancellationRequested();
}

// Runs `step` with the share of `seconds` gone by, once a frame, from 0 to 1 inclusive.
eng::Task<bool> Tween(eng::Component* owner, double seconds, eng::CancellationToken ct,
                      std::function<void(float)> step) {
    const double start = eng::Engine::Current().Time().time;
    for (;;) {
        const float t = float(std::min(1.0, (eng::Engine::Current().Time().time - start) / seconds));
        step(t);
        if (t >= 1) co_return true;
        co_await TaskExtensions::SafeAsync(eng::NextFrameAsync(owner, ct));
        if (ct.IsCancellationRequested()) co_return false;
    }
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int Lerp(int from, int to, float t) {
    return from + int(std::lround(float(to - from) * t));
}

AvatarView& Side(eng::SceneObject& parent, const std::string& name, float y, eng::Text*& bet) {
    auto& panel = Panel(parent, name, MenuArt::Current().DarkPanel(), {0, y}, {900, 330}).GetObject();
    auto& avatarObject = Centered(panel, "Avatar", {-300, 0}, {220, 220}).GetObject();
    auto& avatar = avatarObject.AddComponent<eng::Image>();
    avatar.SetPreserveAspect(true);
    auto& frameObject = Centered(panel, "Frame", {-300, 0}, {250, 250}).GetObject();
    auto& frame = frameObject.AddComponent<eng::Image>();
    frame.SetPreserveAspect(true);
    auto& nameText = Label(panel, "Name", "", 52, TextOnDark, {120, 60}, {520, 90}, eng::TextAlignment::Left);
    auto& levelText =
        Label(panel, "Level", "", 40, TextOnDarkSecondary, {120, -10}, {520, 70}, eng::TextAlignment::Left);
    auto& betRow = Centered(panel, "Bet", {120, -90}, {520, 80}).GetObject();
    Panel(betRow, "Icon", MenuArt::Current().Coins(), {-230, 0}, {70, 70});
    bet = &Label(betRow, "Amount", "0", 48, TextOnDark, {40, 0}, {420, 80}, eng::TextAlignment::Left);
    auto& view = panel.AddComponent<AvatarView>();
    view.SetAvatarImage(&avatar);
    view.SetFrameImage(&frame);
    view.SetNameText(&nameText);
    view.SetLevelText(&levelText);
    return view;
}

PlayerVersusView BuildVersus(eng::SceneObject& canvas, const std::string& title) {
    PlayerVersusView view;
    view.title = &Label(canvas, "Title", title, 80, TextOnDark, {0, 780}, {1000, 120});
    view.opponent = &Side(canvas, "Opponent", 480, view.opponentBet);
    view.player = &Side(canvas, "Player", -480, view.playerBet);
    auto& pot = Panel(canvas, "Pot", MenuArt::Current().RaisedPanel(), {0, 0}, {620, 300}).GetObject();
    view.potRoot = &pot;
    auto& iconObject = Centered(pot, "LeagueIcon", {-190, 0}, {200, 200}).GetObject();
    view.leagueIcon = &iconObject.AddComponent<eng::Image>();
    view.leagueIcon->SetPreserveAspect(true);
    Label(pot, "Caption", "Pot", 40, TextOnDarkSecondary, {90, 70}, {360, 70});
    Panel(pot, "Coin", MenuArt::Current().Coins(), {-20, -30}, {80, 80});
    view.pot = &Label(pot, "Amount", "0", 64, TextOnDark, {170, -30}, {240, 100}, eng::TextAlignment::Left);
    view.message = &Label(canvas, "Message", "", 44, TextOnDark, {0, -195}, {900, 60});
    auto& chestObject = Centered(canvas, "Chest", {420, 0}, {180, 180}).GetObject();
    view.chest = &chestObject.AddComponent<eng::Image>();
    view.chest->SetPreserveAspect(true);
    chestObject.SetActive(false);
    return view;
}

class VersusSceneInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override { road_kit::BindSceneServices(container); }
};

template <class TRoot>
TRoot& Compose(eng::Scene& scene, eng::SceneObject& canvas, PopupController** popupsOut = nullptr) {
    auto& popupCanvas = eng::SceneObject::Create("PopupCanvas", scene);
    popupCanvas.AddComponent<eng::Canvas>().SetSortOrder(10);
    auto& popups = road_kit::Popups(popupCanvas);
    if (popupsOut) *popupsOut = &popups;
    (void)canvas;
    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    popupInstaller.SetPopupController(&popups);
    context.AddInstallerComponent(popupInstaller);
    context.AddInstaller<VersusSceneInstaller>();
    return eng::SceneObject::Create("SceneRoot", scene).AddComponent<TRoot>();
}

template <class T>
eng::Ref<T> RefOf(const std::shared_ptr<T>& p) {
    return eng::Ref<T>(p.get());
}

}  // namespace

// --- pre-match

void PreGameSceneRoot::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &PreGameSceneRoot::Build);
}

void PreGameSceneRoot::Build(eng::Scene& scene) {
    RegisterRoadTemplates();
    auto& canvas = road_kit::Canvas(scene);
    auto view = BuildVersus(canvas, "Finding an opponent");
    Compose<PreGameSceneRoot>(scene, canvas).SetView(view);
}

void PreGameSceneRoot::Construct(eng::Resolver& resolver) {
    _sessions = RefOf(resolver.Get<SessionDataController>());
    _navigator = RefOf(resolver.Get<SceneNavigator>());
    _userSaveFile = resolver.Get<UserSaveFile>();
    _profileCreator = resolver.Get<ProfileCreatorConfig>();
    _skins = resolver.TryGet<SkinInfo>();
}

void PreGameSceneRoot::SetupSessionData(GameSessionData& data) {
    const auto& league = data.LeagueInfo();
    const int fee = league ? league->CoinsEntryFee() : 0;
    const std::string source = (league ? league->Name() : std::string()) + "_" + ModeName(data.GameMode);
    CarromAnalytics::ReportSpendVirtualCurrency(source, CurrencyType::Coins, fee, _userSaveFile->Data().Stats);
    // The save holds the reduced balance at once; the stakes' count-down moves the shown one.
    _userSaveFile->ChangeBalance(CurrencyType::Coins, -fee, true);
    _userSaveFile->Save();
    if (_view.player) _view.player->SetProfile(_userSaveFile->Profile());
    if (_view.leagueIcon && league) _view.leagueIcon->SetSprite(road_kit::LeagueIcon(*league));

    auto& random = eng::Random::Current();
    const bool playerWhite = random.Range(0, 2) == 0;
    data.GameStartData.playerPuckType = playerWhite ? PuckType::White : PuckType::Black;
    data.GameStartData.opponentPuckType = playerWhite ? PuckType::Black : PuckType::White;
    const bool playerTurn = DrawPlayerTurn(_userSaveFile->Data().Stats.firstMoveDiff, random.Range(0.0f, 1.0f));
    data.GameStartData.playerTurn = playerTurn;
    _userSaveFile->TrackFirstMove(playerTurn);
    if (_view.opponent) _view.opponent->SetupText("", "");
    // The reel's first faces while it waits to turn: the card's images have no picture yet, and an
    // image without one is drawn as a white square.
    if (_view.opponent && _skins && !_skins->Avatars().empty() && !_skins->Frames().empty())
        _view.opponent->SetupSprites(_skins->Avatars().front()->Sprite(), _skins->Frames().front()->Sprite());
    if (_view.playerBet) _view.playerBet->SetText(std::to_string(fee));
    if (_view.opponentBet) _view.opponentBet->SetText(std::to_string(fee));
    if (_view.pot) _view.pot->SetText("0");
}

eng::Task<> PreGameSceneRoot::StartAsync() {
    eng::CancellationToken token = DestroyTokenSource().Token();
    auto session = _sessions->GetData(false, false);
    // Every way here has asked for the fee; should the coins not cover it still, nothing is taken and no
    // match is played: no balance ever goes below zero.
    const auto& league = session->LeagueInfo();
    if (league && _userSaveFile->Balance(CurrencyType::Coins) < league->CoinsEntryFee()) {
        eng::EngineLog::Warning("The coins no longer cover the entry fee of " + league->Name());
        _navigator->ToMainMenu();
        co_return;
    }
    SetupSessionData(*session);
    bool going = co_await Wait(this, 600, token);
    if (!going) co_return;
    ReelResult reel = co_await ReelAnimation();
    if (token.IsCancellationRequested()) co_return;
    auto profile = _profileCreator->CreateOpponentProfile(_userSaveFile->Profile(), session->LeagueInfo().get(), &reel);
    if (profile) {
        session->OpponentData.profile = profile;
        if (_view.opponent) _view.opponent->SetProfile(*profile);
    }
    if (_view.title) _view.title->SetText("Opponent found");
    going = co_await Wait(this, 1000, token);
    if (!going) co_return;
    co_await ShowBet(*session, token);
    if (token.IsCancellationRequested()) co_return;
    _finished = true;
    _navigator->ToGame();
}

eng::Task<ReelResult> PreGameSceneRoot::ReelAnimation() {
    auto reelSound = road_kit::Sound("reel");
    road_kit::Play(reelSound);
    std::vector<const SkinModel*> avatars, frames;
    if (_skins) {
        for (const auto& a : _skins->Avatars()) avatars.push_back(a.get());
        for (const auto& f : _skins->Frames()) frames.push_back(f.get());
    }
    const double step = 150, duration = 2000;
    const int n = int(duration / step);
    for (int i = 0; i <= n; ++i) {
        if (_view.opponent && !avatars.empty() && !frames.empty())
            _view.opponent->SetupSprites(avatars[i % avatars.size()]->Sprite(), frames[i % frames.size()]->Sprite());
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(this, step));
    }
    road_kit::Play(road_kit::Sound("opponent_found"));
    ReelResult result;
    auto& random = eng::Random::Current();
    if (!avatars.empty()) result.AvatarName = avatars[random.Range(0, int(avatars.size()))]->Name();
    if (!frames.empty()) result.FrameName = frames[random.Range(0, int(frames.size()))]->Name();
    co_return result;
}

eng::Task<> PreGameSceneRoot::ShowBet(const GameSessionData& data, eng::CancellationToken ct) {
    const auto& league = data.LeagueInfo();
    const int fee = league ? league->CoinsEntryFee() : 0, prize = league ? league->CoinsWin() : 0;
    const bool waited = co_await Wait(this, 500, ct);
    if (!waited) co_return;
    road_kit::Play(road_kit::Sound("coins"));
    auto* shown = _userSaveFile->GetCurrencyProperty(CurrencyType::Coins);
    const int from = shown->Value();
    // Display only: the shown balance counts down by the fee, never below what the save holds.
    const int to = std::max(from - fee, _userSaveFile->Balance(CurrencyType::Coins));
    const bool counted = co_await Tween(this, 2.0, ct, [&](float t) {
        if (_view.pot) _view.pot->SetText(std::to_string(Lerp(0, prize, t)));
        const std::string stake = std::to_string(Lerp(fee, 0, t));
        if (_view.playerBet) _view.playerBet->SetText(stake);
        if (_view.opponentBet) _view.opponentBet->SetText(stake);
        shown->SetValue(Lerp(from, to, t));
    });
    if (!counted) co_return;
    co_await Wait(this, 1000, ct);
}

// --- win scene

void WinSceneRoot::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &WinSceneRoot::Build);
}

void WinSceneRoot::Build(eng::Scene& scene) {
    RegisterRoadTemplates();
    auto& canvas = road_kit::Canvas(scene);
    auto view = BuildVersus(canvas, "");
    road_kit::Balances(canvas, {0, 880});
    // The title and the opponent's card sit lower than before the match: a mission notice slides in
    // over the top of the screen (down to 650) as the match's missions count, and the title shows
    // while it does.
    auto& title = eng::RectTransform::Of(view.title->GetObject());
    title.SetAnchoredPosition({0, 580});
    title.SetSizeDelta({1000, 100});
    if (view.opponent) eng::RectTransform::Of(view.opponent->GetObject()).SetAnchoredPosition({0, 360});
    if (view.player) eng::RectTransform::Of(view.player->GetObject()).SetAnchoredPosition({0, -420});
    PopupController* popups = nullptr;
    auto& root = Compose<WinSceneRoot>(scene, canvas, &popups);
    root.SetView(view);
    root.SetPopups(popups);
}

void WinSceneRoot::Construct(eng::Resolver& resolver) {
    _sessions = RefOf(resolver.Get<SessionDataController>());
    _navigator = RefOf(resolver.Get<SceneNavigator>());
    _userSaveFile = resolver.Get<UserSaveFile>();
    _eventBus = resolver.TryGet<IEventBus>();
    _chestEngine = resolver.TryGet<ChestEngine>();
    _battlePassSaveFile = resolver.TryGet<BattlePassSaveFile>();
    _battlePassEngine = resolver.TryGet<BattlePassEngine>();
    _ads = resolver.TryGet<IAdsService>();
    _items = resolver.TryGet<ItemDataProvider>();
    _config = resolver.TryGet<RemoteGlobalConfig>();
    _missions = resolver.TryGet<IMissionsSaveHandler>();
}

eng::Task<> WinSceneRoot::StartAsync() {
    eng::CancellationToken token = DestroyTokenSource().Token();
    if (_ads) _ads->ShowBanner(Placement);
    auto session = _sessions->GetData(true, false);
    if (session->PlayerWinnerType == PlayerType::None) session->PlayerWinnerType = PlayerType::Player;
    const bool won = session->PlayerWinnerType == PlayerType::Player;
    const auto& league = session->LeagueInfo();
    if (_eventBus && _missions) {
        // The match booked what it owes the missions; it reaches them once, here or at the next start.
        SettleOwedMissionProgress(*_userSaveFile, *_missions, *_eventBus, _items.get(), _config.get());
    } else if (_eventBus && league) {
        // The missions of playing with a striker or pieces of a rarity read the equipped ones' rarities.
        const ProfileData& profile = _userSaveFile->Profile();
        const StrikerInventoryItem* striker = _items ? _items->GetStriker(profile.strikerSkin.Value()) : nullptr;
        auto puck = _config ? _config->GetPuckData(profile.puckSkin.Value()) : std::nullopt;
        const std::string strikerRarity = striker ? striker->Rarity : "", puckRarity = puck ? puck->Rarity : "";
        if (won)
            _eventBus->Post(WinGameEventMessage(league->Title(), session->GameMode, strikerRarity, puckRarity));
        else
            _eventBus->Post(LoseGameEventMessage(league->Title(), session->GameMode, strikerRarity, puckRarity));
    }
    if (_view.player) _view.player->SetProfile(_userSaveFile->Profile());
    if (_view.opponent && session->OpponentData.profile) _view.opponent->SetProfile(*session->OpponentData.profile);
    if (_view.leagueIcon && league) _view.leagueIcon->SetSprite(road_kit::LeagueIcon(*league));
    if (_view.playerBet) _view.playerBet->SetText("0");
    if (_view.opponentBet) _view.opponentBet->SetText("0");
    if (_view.pot) _view.pot->SetText(std::to_string(league ? league->CoinsWin() : 0));
    bool going = co_await Wait(this, 500, token);
    if (!going) co_return;

    road_kit::Play(road_kit::Sound("win"));
    if (_view.title) _view.title->SetText(won ? "You won!" : "You lost");
    going = co_await Wait(this, 2000, token);
    if (!going) co_return;
    co_await ApplyBet(*session, token);
    if (token.IsCancellationRequested()) co_return;
    if (won) {
        co_await ShowChest(*session, token);
        if (token.IsCancellationRequested()) co_return;
    }
    // The match booked its points; they are added once, here or at the next start.
    if (_battlePassSaveFile && _battlePassEngine)
        SettleOwedSeasonPoints(*_userSaveFile, *_battlePassSaveFile, *_battlePassEngine);
    co_await ShowLevelUp(token);
    if (token.IsCancellationRequested()) co_return;
    eng::Ref<SceneNavigator> navigator = _navigator;
    auto toMenu = [navigator] {
        if (auto* n = navigator.Get()) n->ToMainMenu();
    };
    if (_ads) {
        _ads->HideBanner();
        _ads->ShowInterstitial(Placement, toMenu);
    } else {
        toMenu();
    }
}

eng::Task<> WinSceneRoot::ApplyBet(const GameSessionData& data, eng::CancellationToken ct) {
    const auto& league = data.LeagueInfo();
    const int prize = league ? league->CoinsWin() : 0;
    const bool won = data.PlayerWinnerType == PlayerType::Player;
    road_kit::Play(road_kit::Sound("coins"));
    auto* shown = _userSaveFile->GetCurrencyProperty(CurrencyType::Coins);
    const int from = shown->Value();
    // The match saved the prize already: the count-up only brings the shown balance to the true one.
    const int to = won ? std::min(from + prize, _userSaveFile->Balance(CurrencyType::Coins)) : from;
    eng::Text* winnerBet = _view.BetOf(data.PlayerWinnerType);
    const bool counted = co_await Tween(this, 2.0, ct, [&](float t) {
        if (_view.pot) _view.pot->SetText(std::to_string(Lerp(prize, 0, t)));
        if (winnerBet) winnerBet->SetText(std::to_string(Lerp(0, prize, t)));
        if (won) shown->SetValue(Lerp(from, to, t));
    });
    if (!counted) co_return;
    co_await Wait(this, 1000, ct);
}

eng::Task<> WinSceneRoot::ShowChest(const GameSessionData& data, eng::CancellationToken ct) {
    const auto& league = data.LeagueInfo();
    // The match saved the chest it is owed; it is offered to the slots once, here or at the next start.
    if (_chestEngine && league)
        _placedChest = _chestEngine->GetMatchChest(*league, _userSaveFile->Data().pendingChestMatch);
    // Only a chest a slot took is shown; the full-slots notice only when the slots are in fact full.
    if (!_placedChest.empty()) {
        if (_view.message) _view.message->SetText(_placedChest + " chest won!");
        if (_view.chest) {
            _view.chest->SetSprite(MenuArt::Current().Get("chests/chest_" + Lower(_placedChest) + ".svg", 0, 256));
            _view.chest->GetObject().SetActive(true);
            // Beside the pot, the notice between the pot and the player's panel.
            eng::RectTransform::Of(_view.chest->GetObject()).SetAnchoredPosition({420, 0});
        }
        co_await Wait(this, 1500, ct);
    } else if (!_chestEngine || !_chestEngine->HasEmptySlot()) {
        if (_view.message) _view.message->SetText("All chest slots are full");
        co_await Wait(this, 1400, ct);
        if (_view.message) _view.message->SetText("");
    }
    // A free slot and no chest: the configuration lacks it, and the chest stays owed to the next start.
}

eng::Task<> WinSceneRoot::ShowLevelUp(eng::CancellationToken ct) {
    if (!_userSaveFile->IsLevelUp()) co_return;
    if (_eventBus) _eventBus->Post(LevelUpEventMessage{});
    _userSaveFile->UpdateLevelCache();
    if (auto* popups = _popups.Get())
        co_await TaskExtensions::SafeAsync(
            popups->ShowPopUpWithResultAsync<LevelUpPopup>(LevelUpPopupData{_userSaveFile->Level()}, ct),
            PopupResult::None);
}

}  // namespace carrom
