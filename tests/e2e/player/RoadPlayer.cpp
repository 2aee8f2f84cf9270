// The whole game over a data folder, played along the main road by the UI test driver, again and again:
// main menu, Play Classic, the first league (with the gems-to-coins offer when the coins are short),
// pre-match, a match, the win scene, back to the menu. The save tests kill it anywhere on the way.
// Its side aims each shot at one of its own pieces (or the queen) and a pocket, as a player would: the
// opponent lets a losing player win by missing on purpose, so a side that never aims could leave a
// match with nobody potting for as long as the pieces happen to lie off its line.
//
// usage: carrom_road_player --data-dir DIR --assets DIR [--roads N] [--speed S] [--seed N] [--flow NAME]
//                           [--prepare-chest]
// Exits 0 after N roads (never without --roads) or on a terminate signal, 3 when the road got stuck, 2 on
// bad options.
//
// With --flow it plays one grant from the home page instead and exits 0 (also when there is nothing left
// to take): "daily" (today's daily reward), "mission" (the first mission slot's reward), "missionschest"
// (the full missions chest), "seasonclaim" (the third stage's free coins), "seasonchest" (the third
// stage's premium chest); or makes the state one of them needs: "start" (the first start's files),
// "missions-ready" (the first mission finished), "season-ready" (95 season points, the premium pass, the
// stages unlocked on the screen). "shop-chest" buys the shop's first chest and "chest-open" opens the
// chest ready in the first slot, both collecting all of it; "open-next" opens it too, then the next one
// for gems. "luckyshot" plays one lucky shot (the golden one when one is owned, else the free one; none
// when neither is). "store-gems", "store-coins", "store-golden" and "store-pass" buy from the desktop
// store the shop's first gem pack, its first coin pack, the golden shots in the lucky shot and the
// premium pass on the season screen. "gift" accepts every gift of the Friends tab's inbox with "Accept
// all" (the game server of the configuration answers, on the wall clock). State: "chest-ready" (a chest ready in the
// first slot), "shots-spent" (the free shot spent, no golden shot), "golden-ready" (the free shot spent, one golden
// shot). The flow's first and last moments are marked
// by the files "flow-start" and "flow-end" renamed into the data folder, as the saves are.
// --prepare-chest puts a chest ready to open into the first slot and exits.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "chests/ChestEngine.h"
#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/popup/ChestPopup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Folders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "foundation/game/ChestsSaveFile.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PopupView.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/gameplay/StartPlayerTurnEvent.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PocketView.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/table/TableView.h"
#include "menus/road/RoadScenes.h"
#include "season/battlepass/AddSeasonPointsMessage.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/battlepass/ui/SeasonScreenController.h"
#include "season/battlepass/ui/StageController.h"
#include "season/events/PotPuckEventMessage.h"
#include "store/shop/ProductView.h"
#include "store/shop/ShopController.h"
#include "store/shop/ShopView.h"
#include "tests/support/UiDriver.h"

namespace {

using carrom::testing::UiDriver;

struct Options {
    std::filesystem::path dataDir, assets;
    bool prepareChest = false;
    int roads = -1;
    float speed = 1;
    uint64_t seed = 1;
    std::string flow;
};

template <class T>
bool Number(const char* text, T& out) {
    std::string_view view(text);
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), out);
    return ec == std::errc() && end == view.data() + view.size();
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--prepare-chest") {
            o.prepareChest = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (!value) return false;
        if (arg == "--data-dir")
            o.dataDir = value;
        else if (arg == "--assets")
            o.assets = value;
        else if (arg == "--roads" && Number(value, o.roads))
            continue;
        else if (arg == "--speed" && Number(value, o.speed))
            continue;
        else if (arg == "--seed" && Number(value, o.seed))
            continue;
        else if (arg == "--flow")
            o.flow = value;
        else
            return false;
    }
    return !o.dataDir.empty() && !o.assets.empty() && o.speed > 0;
}

// Thrown out of a frame once a quit was requested, so that every step unwinds and the saves close.
struct Stopped {};

class Player {
public:
    Player(eng::Engine& engine, float speed, uint64_t seed)
        : _engine(engine), _driver(engine), _speed(speed), _random(static_cast<std::mt19937::result_type>(seed)) {
        _bus = engine.Service<eng::ProjectContext>().GetContainer().Get<carrom::GameplayEventBus>();
        _token = _bus->Subscribe<carrom::StartPlayerTurnEvent>([this](const carrom::StartPlayerTurnEvent& e) {
            if (e.PlayerController.Get()->Type() == carrom::PlayerType::Player) ++_humanTurns;
        });
    }
    ~Player() { _bus->Unsubscribe<carrom::StartPlayerTurnEvent>(_token); }

    // One road, from the main menu back to it; false when a step did not come.
    bool PlayRoad() {
        if (!Until([&] { return Scene() == "Main" && Shown("PlayClassic"); }, 600, "the main menu")) return false;
        Say("main");
        _driver.Tap("PlayClassic", 3);
        _driver.Tap("LeagueScreen/Strip/League0/Available/Play", 3);
        if (!Until([&] { return Scene() == "PreGame" || Shown("ConversionPopup"); }, 600, "the pre-match or offer"))
            return false;
        if (Scene() != "PreGame") {
            Say("conversion");
            if (!Until([&] { return Shown("ConversionPopup/Panel/Yes"); }, 300, "the offer")) return false;
            Frames(20);
            _driver.Tap("ConversionPopup/Panel/Yes", 3);
            if (!Until([&] { return Shown("TakeYourRewardPopup/Panel/Collect"); }, 600, "the reward")) return false;
            Frames(20);
            _driver.Tap("TakeYourRewardPopup/Panel/Collect", 3);
            if (!Until([&] { return Scene() == "PreGame"; }, 900, "the pre-match")) return false;
        }
        Say("prematch");
        if (!Until([&] { return Scene() == "Game"; }, 3000, "the match")) return false;
        Say("match");
        if (!PlayMatch(3600 * 60)) return false;
        if (!Until([&] { return Scene() == "Win"; }, 900, "the win scene")) return false;
        Say("win");
        if (!Until([&] { return Shown("LevelUpPopup/Panel/OK") || Scene() == "Main"; }, 3000, "the level-up or menu"))
            return false;
        if (Scene() != "Main") {
            Frames(20);
            _driver.Tap("LevelUpPopup/Panel/OK", 3);
        }
        if (!Until([&] { return Scene() == "Main"; }, 3000, "the menu after the win")) return false;
        Say("back");
        return true;
    }

    // One flow of the home page (see the usage); false when a step did not come.
    bool PlayFlow(const std::string& flow, const std::filesystem::path& dataDir) {
        if (!Until([&] { return Scene() == "Main" && Shown("PlayClassic"); }, 600, "the main menu")) return false;
        Frames(30);  // the menu's first moments: its slots and tabs take taps once they are drawn
        Say("flow");
        auto& container = _engine.Service<eng::ProjectContext>().GetContainer();
        auto bus = container.Get<carrom::IEventBus>();
        if (flow == "start") return true;
        if (flow == "missions-ready") {
            bus->Post(carrom::PotPuckEventMessage{});
            Frames(30);
            return true;
        }
        if (flow == "chest-ready") return PrepareChest();
        if (flow == "shots-spent" || flow == "golden-ready") {
            auto save = container.Get<carrom::UserSaveFile>();
            save->Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(20));
            save->Data().premiumShotsAmount = flow == "golden-ready" ? 1 : 0;
            save->Save();
            return true;
        }
        if (flow == "season-ready") {
            bus->Post(carrom::AddSeasonPointsMessage(95, true));
            carrom::BattlePassSaveFile::GrantPremiumPass(*container.Get<carrom::BattlePassSaveFile>());
            if (!OpenSeasonScreen()) return false;
            _driver.Tap("SeasonScreen/Panel/Close", 3);
            Frames(90);
            return true;
        }
        Mark(dataDir, "flow-start");
        bool played = false;
        if (flow == "daily")
            played = Daily();
        else if (flow == "mission")
            played = Mission();
        else if (flow == "missionschest")
            played = MissionsChest();
        else if (flow == "seasonclaim" || flow == "seasonchest")
            played = SeasonClaim(flow == "seasonchest");
        else if (flow == "shop-chest" || flow == "chest-open")
            played = OpenChest(flow == "shop-chest");
        else if (flow == "open-next")
            played = OpenChest(false) && OpenNext();
        else if (flow == "luckyshot")
            played = LuckyShot();
        else if (flow == "store-gems" || flow == "store-coins")
            played = BuyPack(flow == "store-gems");
        else if (flow == "store-golden")
            played = BuyGoldenShots();
        else if (flow == "store-pass")
            played = BuyPass();
        else if (flow == "gift")
            played = AcceptGifts();
        else
            std::cerr << "carrom_road_player: no flow " << flow << "\n";
        if (played) Mark(dataDir, "flow-end");
        if (played) Say("done");
        return played;
    }

    // A chest ready to open in the first slot, saved.
    bool PrepareChest() {
        auto& container = _engine.Service<eng::ProjectContext>().GetContainer();
        auto chests = container.Get<carrom::ChestEngine>();
        if (!chests->AddChest("Bronze", "Rookie League")) {
            std::cerr << "carrom_road_player: no chest could be put into a slot\n";
            return false;
        }
        for (carrom::ChestSave& slot : chests->GetChestData(false).ChestSaves)
            if (slot.ChestState != carrom::ChestState::Empty) slot.ChestState = carrom::ChestState::Open;
        container.Get<carrom::ChestsSaveFile>()->Save();
        Say("prepared");
        return true;
    }

private:
    // The next chest bought for gems in the chest popup once the first is all out, and collected all.
    bool OpenNext() {
        if (!Until([&] { return Interactable("ChestPopup/OpenNextButton"); }, 600, "the open next button"))
            return false;
        Frames(10);
        _driver.Tap("ChestPopup/OpenNextButton", 4);
        if (!Until([&] { return Interactable("ChestPopup/CollectAllButton"); }, 600, "the next chest's collect all"))
            return false;
        Frames(30);
        _driver.Tap("ChestPopup/CollectAllButton", 4);
        if (!Until([&] { return ChestPopupAt([](carrom::ChestPopup& p) { return p.IsReady(); }); }, 900,
                   "the next chest's summary"))
            return false;
        Frames(30);
        return true;
    }

    bool StoreBuy() {
        if (!Until([&] { return Shown("StoreDialog/Panel/Buy"); }, 300, "the store's dialog")) return false;
        Frames(5);
        _driver.Tap("StoreDialog/Panel/Buy", 4);
        return true;
    }
    // The shop's first gem or coin pack bought, and its reward popup collected.
    bool BuyPack(bool gems) {
        _driver.Tap("TabBar/Shop", 10);
        auto* shop = InScene<carrom::ShopController>();
        auto* content = shop ? (gems ? shop->View()->GemsContent() : shop->View()->CoinsContent()) : nullptr;
        carrom::ProductView* tile = nullptr;
        for (const auto& view : shop ? shop->ProductViews() : std::vector<eng::Ref<carrom::ProductView>>{})
            if (view && view->GetObject().Parent() == content) {
                tile = view.Get();
                break;
            }
        if (!tile) {
            std::cerr << "carrom_road_player: no pack in the shop\n";
            return false;
        }
        Frames(30);  // the store's prices
        auto* scroll = shop->View()->ScrollRect();
        for (float at = 1; at >= 0 && !OnScreen(*tile->GetObject().FindChild("Buy"), scroll->GetObject()); at -= 0.1f) {
            scroll->SetNormalizedPosition({0, at});
            Frames(2);
        }
        _driver.Tap(_driver.ScreenPointOf(*tile->GetObject().FindChild("Buy")), 4);
        if (!StoreBuy()) return false;
        if (!Ready("TakeYourRewardPopup")) return false;
        _driver.Tap("TakeYourRewardPopup/Collect", 3);
        Frames(60);
        return true;
    }
    bool OnScreen(eng::SceneObject& object, eng::SceneObject& viewport) {
        return _driver.ScreenRectOf(viewport).Contains(_driver.ScreenPointOf(object));
    }
    // The premium pass bought on the season screen.
    bool BuyPass() {
        auto pass = _engine.Service<eng::ProjectContext>().GetContainer().Get<carrom::BattlePassEngine>();
        if (!OpenSeasonScreen()) return false;
        if (!pass->OwnsBattlePass()) {
            _driver.Tap("SeasonScreen/Panel/GetPremium", 3);
            if (!Until([&] { return Shown("PurchasePremiumPopup/Panel/Purchase"); }, 300, "the pass's popup"))
                return false;
            Frames(40);
            _driver.Tap("PurchasePremiumPopup/Panel/Purchase", 4);
            if (!StoreBuy()) return false;
            if (!Until([&] { return pass->OwnsBattlePass(); }, 600, "the pass")) return false;
            Frames(60);
        }
        return CloseSeasonScreen();
    }

    // Frames that also let the wall clock run, for answers that come over sockets.
    template <class F>
    bool RealUntil(F done, int maxMs, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (done()) return true;
        if (what) std::cerr << "carrom_road_player: no " << what << " (scene " << Scene() << ")\n";
        return false;
    }
    // The inbox's gifts accepted all at once, their coins counted up; nothing when none comes.
    bool AcceptGifts() {
        auto save = _engine.Service<eng::ProjectContext>().GetContainer().Get<carrom::UserSaveFile>();
        const int coins = save->Balance(carrom::CurrencyType::Coins);
        _driver.Tap("TabBar/Friends", 10);
        if (!RealUntil([&] { return Shown("InboxTab"); }, 10000, "the friends page")) return false;
        _driver.Tap("InboxTab", 3);
        if (RealUntil([&] { return Interactable("InboxTabPage/Collect/AcceptAll"); }, 3000, nullptr)) {
            Frames(20);
            _driver.Tap("InboxTabPage/Collect/AcceptAll", 3);
            if (!RealUntil([&] { return save->Balance(carrom::CurrencyType::Coins) > coins; }, 10000,
                           "the gifts' coins"))
                return false;
            RealUntil([] { return false; }, 500, nullptr);
        }
        _driver.Tap("TabBar/Home", 10);
        return true;
    }

    carrom::LuckyShotInfo& Shots() {
        return *_engine.Service<eng::ProjectContext>().GetContainer().Get<carrom::LuckyShotInfo>();
    }
    bool ToLuckyShot() {
        _driver.Tap("LuckyShot", 3);
        if (!Until(
                [&] {
                    return Scene() == "LuckyShot" &&
                           (Interactable("PlayPopup/Panel/Play") || Interactable("PremiumPlayPopup/Panel/Play"));
                },
                900, "the lucky shot's offer"))
            return false;
        Frames(60);
        return true;
    }
    // One shot pulled straight back from the striker, its result to its end.
    bool LuckyShot() {
        if (Shots().Status() == carrom::LuckyShotStatus::NotAvailable) return true;
        if (!ToLuckyShot()) return false;
        _driver.Tap(Shown("PlayPopup/Panel/Play") ? "PlayPopup/Panel/Play" : "PremiumPlayPopup/Panel/Play", 4);
        auto* striker = InScene<carrom::PlayerStrikerController>();
        if (!striker || !Until([&] { return striker->InputModule() && striker->InputModule()->IsStrikerEnabled(); },
                               600, "the lucky shot's striker"))
            return false;
        Frames(20);
        const eng::Vec2 at = _driver.ScreenPointOf(striker->StrikerView().GetObject());
        _driver.Drag(at, {at.x, at.y + 55}, 10, 2);
        // A prize ends with its reward popup, a miss with the next board's offer.
        if (!Until(
                [&] {
                    return Shown("TakeYourRewardPopup/Panel/Collect") || Interactable("PlayPopup/Panel/Play") ||
                           Interactable("PremiumPlayPopup/Panel/Play");
                },
                3000, "the shot's result"))
            return false;
        if (Shown("TakeYourRewardPopup/Panel/Collect")) {
            if (!Ready("TakeYourRewardPopup")) return false;
            _driver.Tap("TakeYourRewardPopup/Panel/Collect", 10);
        }
        Frames(120);
        return true;
    }
    // Golden shots bought in the lucky shot with none to play.
    bool BuyGoldenShots() {
        if (Shots().Status() != carrom::LuckyShotStatus::NotAvailable) return true;
        const int owned = Shots().PremiumShotsAmount();
        if (!ToLuckyShot()) return false;
        _driver.Tap("PremiumPlayPopup/Panel/Play", 4);
        if (!StoreBuy()) return false;
        if (!Until([&] { return Shots().PremiumShotsAmount() > owned; }, 600, "the golden shots")) return false;
        Frames(120);
        return true;
    }

    // The shop's first chest bought, or the first slot's chest opened, then collect all as soon as it is
    // offered and the summary to its end.
    bool OpenChest(bool fromShop) {
        if (fromShop) {
            _driver.Tap("TabBar/Shop", 10);
            auto* shop = InScene<carrom::ShopController>();
            if (!shop || shop->ChestTiles().empty() || !shop->ChestTiles()[0]) {
                std::cerr << "carrom_road_player: no chest in the shop\n";
                return false;
            }
            shop->View()->ScrollRect()->SetNormalizedPosition({0, 1});
            Frames(2);
            _driver.Tap(_driver.ScreenPointOf(*shop->ChestTiles()[0]->GetObject().FindChild("Buy")), 4);
        } else {
            _driver.Tap("Slot0/Ready", 4);
        }
        if (!Until([&] { return ChestPopupAt([](carrom::ChestPopup& p) { return p.CanTapChest(); }); }, 600,
                   "the chest popup"))
            return false;
        Frames(30);
        _driver.Tap("ChestPopup/CollectAllButton", 4);
        if (!Until([&] { return ChestPopupAt([](carrom::ChestPopup& p) { return p.IsReady(); }); }, 900,
                   "the chest's summary"))
            return false;
        Frames(30);
        return true;
    }
    template <class F>
    bool ChestPopupAt(F holds) {
        auto* object = _driver.Find("ChestPopup");
        auto* popup = object && object->ActiveInHierarchy() ? object->GetComponent<carrom::ChestPopup>() : nullptr;
        return popup && holds(*popup);
    }
    static void Mark(const std::filesystem::path& dataDir, const char* name) {
        eng::AtomicFile::Write(dataDir / name, name);
    }
    // Shown and done with its show animation.
    bool Ready(const std::string& path, int maxFrames = 600) {
        return Until(
            [&] {
                auto* object = _driver.Find(path);
                if (!object || !object->ActiveInHierarchy()) return false;
                auto* view = object->GetComponent<carrom::PopupView<>>();
                return !view || view->IsReady();
            },
            maxFrames, path.c_str());
    }
    bool Interactable(const std::string& path) {
        auto* object = _driver.Find(path);
        auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
        return object && object->ActiveInHierarchy() && button && button->IsInteractable();
    }

    bool Daily() {
        _driver.Tap("HomeContent/DailyReward", 3);
        if (!Until([&] { return Shown("DailyRewardScreen/Panel/List/Content"); }, 300, "the daily reward"))
            return false;
        Frames(40);
        auto* content = _driver.Find("DailyRewardScreen/Panel/List/Content");
        eng::SceneObject* get = nullptr;
        for (const auto& cell : content->Children())
            if (auto* found = cell->FindChild("Get"); found && found->ActiveInHierarchy()) {
                auto* button = cell->GetComponentInChildren<eng::Button>();
                if (button && button->IsInteractable()) get = found;
                break;
            }
        if (get) {
            _driver.Tap(_driver.ScreenPointOf(*get), 3);
            if (!Ready("TakeYourRewardPopup")) return false;
            _driver.Tap("TakeYourRewardPopup/Collect", 3);
            Frames(40);
        }
        _driver.Tap("DailyRewardScreen/Panel/Close", 3);
        Frames(40);
        return true;
    }

    bool OpenMissions() {
        _driver.Tap("HomeContent/Missions", 3);
        return Ready("MissionsPopup");
    }
    bool Mission() {
        if (!OpenMissions()) return false;
        if (Interactable("MissionsPopup/Panel/Slot0/Mission/CollectObject/Collect")) {
            _driver.Tap("MissionsPopup/Panel/Slot0/Mission/CollectObject/Collect", 3);
            Frames(4 * 60);
        }
        _driver.Tap("MissionsPopup/Panel/Close", 3);
        Frames(40);
        return true;
    }
    bool MissionsChest() {
        if (!OpenMissions()) return false;
        if (Shown("MissionsPopup/Panel/Chest/Open/OpenChest")) {
            _driver.Tap("MissionsPopup/Panel/Chest/Open/OpenChest", 3);
            if (!Until([&] { return Shown("ChestPopup"); }, 300, "the chest popup")) return false;
            Frames(60);
            _driver.Tap("ChestPopup/CollectAllButton", 3);
            if (!Until([&] { return Shown("ChestPopup/BackButton"); }, 900, "the chest's back button")) return false;
            Frames(60);
            _driver.Tap("ChestPopup/BackButton", 3);
            if (!Until([&] { return !Shown("ChestPopup"); }, 300, "the chest popup's close")) return false;
        }
        _driver.Tap("MissionsPopup/Panel/Close", 3);
        Frames(40);
        return true;
    }

    carrom::SeasonScreenController* SeasonScreen() {
        auto* object = _driver.Find("SeasonScreen");
        return object ? object->GetComponent<carrom::SeasonScreenController>() : nullptr;
    }
    bool OpenSeasonScreen() {
        _driver.Tap("HomeContent/Season", 3);
        if (!Until([&] { return Shown("SeasonScreen") && SeasonScreen(); }, 600, "the season screen")) return false;
        auto pass = _engine.Service<eng::ProjectContext>().GetContainer().Get<carrom::BattlePassEngine>();
        if (!Until([&] { return !SeasonScreen()->IsUnlocking() && pass->CurrentLevel() == pass->UnlockedLevel(); },
                   1800, "the season's unlocks"))
            return false;
        Frames(60);
        return true;
    }
    bool SeasonClaim(bool chest) {
        if (!OpenSeasonScreen()) return false;
        auto* stage = SeasonScreen()->Stages()[2].Get();
        auto* track = chest ? stage->PremiumContainer() : stage->FreeContainer();
        auto& cell = *track->Children()[0];
        auto* button = cell.GetComponentInChildren<eng::Button>();
        if (button && button->IsInteractable()) {
            _driver.Tap(_driver.ScreenPointOf(cell), 3);
            const std::string popup = chest ? "ChestRewardPopup" : "CoinsRewardPopup";
            if (!Ready(popup)) return false;
            _driver.Tap(popup + (chest ? "/Panel/Collect" : "/Panel/Close"), 3);
            if (chest) {
                if (!Until([&] { return Shown("ChestPopup"); }, 300, "the chest popup")) return false;
                Frames(60);
                _driver.Tap("ChestPopup/CollectAllButton", 3);
                if (!Until([&] { return Shown("ChestPopup/BackButton"); }, 900, "the chest's back button"))
                    return false;
                Frames(60);
                _driver.Tap("ChestPopup/BackButton", 3);
            }
            Frames(90);
        }
        return CloseSeasonScreen();
    }
    // What follows a claim or a purchase (the extra-points video or the pass) put away, and the screen
    // closed.
    bool CloseSeasonScreen() {
        for (const char* next : {"ExtraPointsPopup", "PurchasePremiumPopup"})
            if (Shown(next)) {
                _driver.PressBack();
                Frames(40);
            }
        _driver.Tap("SeasonScreen/Panel/Close", 3);
        Frames(60);
        return true;
    }

    std::string Scene() { return _engine.Scenes().ActiveScene().Name(); }
    bool Shown(const std::string& path) {
        auto* object = _driver.Find(path);
        return object && object->ActiveInHierarchy();
    }
    void Frame() {
        eng::Time::SetTimeScale(_speed);
        _driver.Frame();
        // A terminate or interrupt signal reaches the engine as a quit request, as it does in the game.
        if (_engine.QuitRequested()) throw Stopped{};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    template <class F>
    bool Until(F done, int maxFrames, const char* what) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        std::cerr << "carrom_road_player: no " << what << " (scene " << Scene() << ")\n";
        return false;
    }
    static void Say(const char* step) { std::cout << "step " << step << std::endl; }

    // The human side pulls its striker back on the screen a moment into each of its turns.
    bool PlayMatch(int maxFrames) {
        int shotTurns = _humanTurns, waited = 0;
        for (int i = 0; i < maxFrames; ++i) {
            if (Scene() != "Game") return true;
            Frame();
            if (_humanTurns > shotTurns && ++waited > 30) {
                shotTurns = _humanTurns;
                waited = 0;
                for (const auto& object : _engine.Scenes().ActiveScene().RootObjects())
                    if (auto* striker = object->GetComponentInChildren<carrom::PlayerStrikerController>(true))
                        Shoot(striker->StrikerView());
            }
        }
        std::cerr << "carrom_road_player: the match did not end\n";
        return false;
    }

    template <class T>
    T* InScene() {
        for (const auto& object : _engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }

    // The pieces this side may aim at: its own and the queen, the queen alone while it stands between
    // the side and its last piece.
    std::vector<carrom::PuckView*> Targets(carrom::TableController& table) {
        carrom::PuckType own = carrom::PuckType::None;
        if (auto* context = InScene<eng::SceneContext>())
            if (auto model = context->GetContainer().TryGet<carrom::GameModel>())
                if (auto human = model->GetPlayer(carrom::PlayerType::Player)) own = human->Data().puckType;
        const carrom::PuckType types[] = {own, carrom::PuckType::Queen};
        std::vector<carrom::PuckView*> targets = table.GetActivePucks(std::span<const carrom::PuckType>(types));
        if (targets.size() == 2)
            for (carrom::PuckView* puck : targets)
                if (puck->Type() == carrom::PuckType::Queen) return {puck};
        return targets;
    }

    // The world direction that sends a target into a pocket, from the few clearest cuts; none without
    // any cut under 75 degrees.
    std::optional<eng::Vec2> Aim(carrom::StrikerView& striker) {
        auto* table = InScene<carrom::TableController>();
        carrom::TableView* view = table ? table->GetTableView() : nullptr;
        if (!view) return std::nullopt;
        const eng::Vec2 from = striker.GetTransform().Position().XY();
        const std::vector<carrom::PuckView*> board = table->GetActivePucks();
        struct Cut {
            float cost;
            eng::Vec2 direction;
        };
        std::vector<Cut> cuts;
        for (carrom::PuckView* target : Targets(*table)) {
            const eng::Vec2 at = target->GetTransform().Position().XY();
            const float reach = target->Radius() + striker.Radius();
            for (carrom::PocketView* pocket : view->Pockets()) {
                const eng::Vec2 toPocket = pocket->GetTransform().Position().XY() - at;
                if (toPocket.Magnitude() < 1e-4f) continue;
                const eng::Vec2 ghost = at - toPocket.Normalized() * reach;
                const eng::Vec2 path = ghost - from;
                if (path.Magnitude() < 1e-4f) continue;
                const float cosine = std::clamp(eng::Vec2::Dot(path.Normalized(), toPocket.Normalized()), -1.0f, 1.0f);
                const float degrees = std::acos(cosine) * 57.29578f;
                if (degrees >= 75) continue;
                // A piece in the way of either path counts as much as a wide cut.
                int blockers = 0;
                for (carrom::PuckView* other : board)
                    if (other != target &&
                        (Near(other->GetTransform().Position().XY(), from, ghost, reach) ||
                         Near(other->GetTransform().Position().XY(), at, at + toPocket, target->Radius() * 2)))
                        ++blockers;
                cuts.push_back({degrees + 60.0f * static_cast<float>(blockers), path.Normalized()});
            }
        }
        if (cuts.empty()) return std::nullopt;
        std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.cost < b.cost; });
        // Not always the very best, so that a board the two sides leave alike is not met alike each time.
        const size_t pick = std::uniform_int_distribution<size_t>(0, std::min<size_t>(cuts.size(), 3) - 1)(_random);
        return cuts[pick].direction;
    }

    static bool Near(eng::Vec2 point, eng::Vec2 a, eng::Vec2 b, float distance) {
        const eng::Vec2 ab = b - a;
        const float t = std::clamp(eng::Vec2::Dot(point - a, ab) / std::max(ab.SqrMagnitude(), 1e-8f), 0.0f, 1.0f);
        return (a + ab * t - point).Magnitude() < distance;
    }

    // The pull: back from the striker against the aim, as far as the straight pull of 90 pixels reaches
    // and then some; with no aim, that straight pull.
    void Shoot(carrom::StrikerView& striker) {
        const eng::Vec2 at = _driver.ScreenPointOf(striker.GetObject());
        eng::Vec2 to{at.x, at.y + 90};
        eng::Camera* camera = eng::Camera::Main();
        if (std::optional<eng::Vec2> aim = camera ? Aim(striker) : std::nullopt) {
            const eng::Vec3 world = striker.GetTransform().Position();
            const eng::Vec3 straight = camera->ScreenToWorldPoint({to.x, to.y, 0});
            const float pull = (world.XY() - straight.XY()).Magnitude() * 1.4f;
            const eng::Vec2 finger = world.XY() - *aim * pull;
            const eng::Vec3 screen = camera->WorldToScreenPoint({finger.x, finger.y, world.z});
            to = {screen.x, screen.y};
        }
        _driver.Drag(at, to, 6, 1);
    }

    eng::Engine& _engine;
    UiDriver _driver;
    float _speed;
    std::mt19937 _random;
    std::shared_ptr<carrom::GameplayEventBus> _bus;
    carrom::SubscriptionToken _token{};
    int _humanTurns = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(
            "usage: carrom_road_player --data-dir DIR --assets DIR [--roads N] [--speed S] [--seed N] "
            "[--flow NAME] [--prepare-chest]\n",
            stderr);
        return 2;
    }
    eng::EngineOptions engineOptions;
    engineOptions.backend = eng::Backend::Headless;
    engineOptions.dataDir = options.dataDir;
    engineOptions.seed = options.seed;
    engineOptions.hasSeed = true;
    eng::Engine engine(engineOptions);
    auto lock = eng::FolderLock::TryAcquire(engine.Service<eng::Folders>().PersistentDir());
    if (!lock) {
        std::cerr << "carrom_road_player: the data folder is in use\n";
        return 1;
    }
    engine.Service<eng::AssetCatalog>().SetRoot(options.assets);
    carrom::GameProject::Install(engine, options.assets / "config");
    engine.Service<eng::ProjectContext>().Run();
    carrom::RegisterRoadScenes(engine);
    engine.Scenes().LoadSceneImmediate(carrom::MainMenuScene::Name);
    Player player(engine, options.speed, options.seed);
    try {
        if (options.prepareChest) return player.PrepareChest() ? 0 : 3;
        if (!options.flow.empty()) return player.PlayFlow(options.flow, options.dataDir) ? 0 : 3;
        for (int road = 0; options.roads < 0 || road < options.roads; ++road)
            if (!player.PlayRoad()) return 3;
    } catch (const Stopped&) {
        std::cout << "stopped" << std::endl;
    }
    return 0;
}
