#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "chests/luckyshot/LuckyShotController.h"
#include "chests/luckyshot/LuckyShotScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/root/GameProject.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/StrikerView.h"
#include "match/table/PhysicsFramePlayer.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/RoadScenes.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/support/GameWindow.h"
#include "tests/support/Picture.h"

namespace carrom::testing {
namespace {

using luckyshot::LuckyShotController;
using luckyshot::LuckyShotScene;

constexpr Rgb GoldPuck = Rgb::Hex(0xf5c542);

// The whole game's project over a fresh data folder, opened on the lucky-shot scene and played through
// SDL's event queue; `prepare` changes the save before the scene opens.
struct LuckyRun : GameWindow {
    explicit LuckyRun(const std::function<void(UserSaveFile&)>& prepare = {},
                      eng::Backend backend = eng::Backend::Headless)
        : GameWindow(backend, 3) {
        save = project.Configured().userSaveFile;
        if (prepare) {
            prepare(*save);
            save->Save();
        }
        RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(LuckyShotScene::Name);
        driver.Frames(2);
    }

    template <class T>
    T& Component() {
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->GetComponentInChildren<T>(true)) return *found;
        throw std::logic_error("nothing of that kind in the lucky shot");
    }
    LuckyShotController& Controller() { return Component<LuckyShotController>(); }
    PlayerStrikerController& Striker() { return Component<PlayerStrikerController>(); }
    bool Ready(const std::string& popup) {
        auto* object = driver.Find(popup);
        auto* view = object && object->ActiveInHierarchy() ? object->GetComponent<PlayPopup>() : nullptr;
        return view && view->IsReady();
    }
    bool StrikerTakesTouches() {
        auto* input = Striker().InputModule();
        return input && input->IsStrikerEnabled();
    }
    eng::Vec2 ScreenOf(eng::Vec3 world) {
        eng::Vec3 screen = eng::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Pulls straight back from the striker and lets go: a shot up the board at the gold puck.
    void Shoot(float pull) {
        const eng::Vec2 at = ScreenOf(Striker().StrikerView().GetTransform().Position());
        driver.Drag(at, {at.x, at.y + pull}, 10, 2);
    }
    eng::Vec3 GoldPuckPosition() { return Controller().CurrentArrangement()->GoldPuck()->GetTransform().Position(); }
    UserData Reread() {
        UserSaveFile file(UserData{}, save->FileName());
        file.Load();
        return file.Data();
    }
    int ShownGems() { return save->GetCurrencyProperty(CurrencyType::Gems)->Value(); }

    std::shared_ptr<UserSaveFile> save;
};

// The first board's target as LuckyShotBoards.json lays it out: centre (0, 1.2), rings out to 0.35, 0.8
// and 1.3; the shipped tables pay 500, 250 and 100 gems for a free shot, 5000, 2500 and 1000 for a golden one.
int ExpectedZone(eng::Vec3 gold) {
    const float d = std::hypot(gold.x, gold.y - 1.2f);
    if (d <= 0.35f) return 1;
    if (d <= 0.8f) return 2;
    if (d <= 1.3f) return 3;
    return 0;
}

TEST(LuckyShotScene, AFreeShotWhoseReplayStopsTheGoldPuckInARingPaysThatRing) {
    eng::LogCapture log;
    LuckyRun run;
    auto recorder = AnalyticsRecorder::Attach();
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PlayPopup"); }, 600)) << "the free shot is offered";
    {
        Picture offer(driver.Screenshot("play-popup"));
        auto title = driver.ScreenRectOf("PlayPopup/Panel/Title");
        EXPECT_GT(offer.Count(PixelRect::Of(title), Rgb::Hex(0xffffff), 60), 30) << "the popup's title is written";
        EXPECT_EQ(driver.Get<eng::Text>("PlayPopup/Panel/Rewards/Zone1/Amount").GetText(), "500");
        EXPECT_EQ(driver.Get<eng::Text>("PlayPopup/Panel/Play/Caption").GetText(), "Play free shot");
    }
    const int gems = run.save->Balance(CurrencyType::Gems);
    driver.Tap("PlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until([&] { return run.StrikerTakesTouches(); }, 600))
        << run.Controller().IsCycleRunning() << " popup " << driver.Get("PlayPopup").ActiveInHierarchy() << " input "
        << (run.Striker().InputModule() != nullptr) << [&] {
               std::string lines;
               for (const auto& entry : log.Entries())
                   if (entry.level >= eng::LogLevel::Warn) lines += entry.line + "\n";
               return lines;
           }();
    driver.Seconds(0.3);
    {
        Picture board(driver.Screenshot("board"));
        const eng::Vec2 gold = run.ScreenOf(run.GoldPuckPosition());
        EXPECT_TRUE(board.Contains(PixelRect::Around(gold.x, gold.y, 4), GoldPuck, 30)) << "the gold puck is drawn";
    }

    run.Shoot(55);
    ASSERT_TRUE(driver.Until([&] { return run.Reread().luckyShotsPlayed == 1; }, 60)) << "spent before its replay";
    EXPECT_FALSE(run.Reread().freeLuckyShotDate.IsEmpty());
    // What a kill during the replay leaves: the shot spent, with the prize its recording decided.
    const int savedAtSpend = run.Reread().gemsAmount.Value();
    EXPECT_EQ(run.ShownGems(), gems) << "nothing is shown before the replay has ended";
    ASSERT_TRUE(driver.Until(
        [&] { return driver.Find("ResultPopup") && driver.Get("ResultPopup").ActiveInHierarchy(); }, 1800));
    const int zone = ExpectedZone(run.GoldPuckPosition());
    ASSERT_NE(zone, 0) << "the scripted shot stops the gold puck at " << run.GoldPuckPosition().x << ", "
                       << run.GoldPuckPosition().y;
    const int reward = zone == 1 ? 500 : zone == 2 ? 250 : 100;
    EXPECT_EQ(savedAtSpend, gems + reward) << "the prize of the ring the replay ends in, saved with the spend";
    EXPECT_EQ(run.Reread().gemsAmount.Value(), gems + reward) << "and not again";
    EXPECT_EQ(run.ShownGems(), gems) << "the balance on screen waits for the reward popup";
    EXPECT_EQ(driver.Get<eng::Text>("ResultPopup/Band/Title").GetText(), "Nice Shot!");
    driver.Screenshot("nice-shot");

    ASSERT_TRUE(driver.Until(
        [&] {
            auto* popup = driver.Find("TakeYourRewardPopup");
            return popup && popup->GetComponent<TakeYourRewardPopup>()->IsReady();
        },
        900));
    driver.Screenshot("reward");
    driver.Tap("TakeYourRewardPopup/Panel/Collect", 30);
    EXPECT_EQ(run.ShownGems(), gems + reward);
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), gems + reward) << "credited once";
    EXPECT_EQ(run.Reread().gemsAmount.Value(), gems + reward);
    int plays = 0;
    for (const auto& event : recorder->events)
        if (event.name == "lucky_shot_play") {
            ++plays;
            for (const auto& [name, value] : event.values)
                if (name == "result") {
                    EXPECT_EQ(std::get<int>(value), 4 - zone);
                }
        }
    EXPECT_EQ(plays, 1);

    // The next board, and the golden shots on offer now that the free one is spent.
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PremiumPlayPopup"); }, 900));
    EXPECT_EQ(run.Controller().CurrentArrangement()->GetObject().Name(), "LuckyShotBoard2");
    EXPECT_EQ(driver.Get<eng::Text>("PremiumPlayPopup/Panel/Play/Caption").GetText(), "3 shots for 0.99 USD");
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, eng::LogLevel::Error) << entry.line;
}

// With the free shot spent and no golden shot left, the play button sells golden shots at the store's
// price; bought through the store's dialog they turn the table golden, and the next shot is paid from the
// golden table with one golden shot, the free shot's deadline untouched.
TEST(LuckyShotScene, GoldenShotsBoughtThroughTheStoreArePlayedForTheGoldenTable) {
    LuckyRun run([](UserSaveFile& save) {
        save.Data().freeLuckyShotDate.SetupFromNow(eng::TimeSpan::FromHours(20));
        save.Data().luckyShotsPlayed = 3;  // the first board again
    });
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PremiumPlayPopup"); }, 600));
    ASSERT_TRUE(driver.Until(
        [&] {
            return driver.Get<eng::Text>("PremiumPlayPopup/Panel/Play/Caption").GetText() == "3 shots for 0.99 USD";
        },
        120))
        << "the price once the store has started";
    EXPECT_EQ(driver.Get<eng::Text>("PremiumPlayPopup/Panel/Rewards/Zone1/Amount").GetText(), "5000");
    EXPECT_FALSE(driver.Get("PremiumPlayPopup/Panel/Play/Counter").ActiveSelf()) << "no golden shot owned";
    const auto deadline = run.save->Data().freeLuckyShotDate.Value();

    // A cancel at the store changes nothing and leaves the board's play button, which asks again.
    auto dialogShown = [&] { return driver.Find("StoreDialog") && driver.Get("StoreDialog").ActiveInHierarchy(); };
    driver.Tap("PremiumPlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until(dialogShown, 120));
    driver.Tap("StoreDialog/Panel/Cancel", 6);
    ASSERT_TRUE(driver.Until([&] { return driver.Get("PlayButton").ActiveInHierarchy(); }, 120));
    EXPECT_EQ(run.save->Data().premiumShotsAmount, 0);
    EXPECT_EQ(driver.Get<eng::Text>("PlayButton/Caption").GetText(), "3 shots for 0.99 USD");
    driver.Tap("PlayButton", 4);
    ASSERT_TRUE(driver.Until(dialogShown, 120));
    driver.Screenshot("golden-shots-dialog");
    driver.Tap("StoreDialog/Panel/Buy", 6);
    ASSERT_TRUE(driver.Until([&] { return run.save->Data().premiumShotsAmount == 3; }, 300));
    EXPECT_EQ(run.Reread().premiumShotsAmount, 3) << "saved with the grant";
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PremiumPlayPopup"); }, 600)) << "the golden popup again";
    EXPECT_EQ(driver.Get<eng::Text>("PremiumPlayPopup/Panel/Play/Caption").GetText(), "Play golden shot");
    EXPECT_EQ(driver.Get<eng::Text>("PremiumPlayPopup/Panel/Play/Counter/Count").GetText(), "3");
    EXPECT_GT(run.Component<LuckyShotView>().GoldenBackgroundAlpha(), 0.99f) << "the golden frame stays";
    driver.Screenshot("golden-popup");

    driver.Tap("PremiumPlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until([&] { return run.StrikerTakesTouches(); }, 600));
    driver.Seconds(0.3);
    {
        // The table's edge is gilded, and only its edge: the pockets and the board's sides show whole, the
        // gold stays on the screen, and the slider's knob shows the striker and nothing over it.
        Picture golden(driver.Screenshot("golden-board"));
        auto at = [](float x, float y) {
            const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint({x, y, 0});
            return PixelRect::Around(p.x, p.y, 2);
        };
        for (float side : {-1.0f, 1.0f}) {
            EXPECT_TRUE(golden.Contains(at(side * 3.9f, 0), GoldPuck, 40, 20)) << "no gold beside the board " << side;
            EXPECT_TRUE(golden.Contains(at(0, side * 3.9f), GoldPuck, 40, 20)) << "no gold along the board " << side;
            for (float other : {-1.0f, 1.0f})
                EXPECT_TRUE(golden.Contains(at(side * 3.3f, other * 3.3f), Rgb::Hex(0x1b120c), 20, 20))
                    << "a pocket is covered";
            EXPECT_TRUE(golden.Contains(at(side * 3.6f, 1.5f), Rgb::Hex(0xe9c98f), 20, 20))
                << "the playing surface by the wall is covered";
        }
        const eng::Vec3 rimEdge = eng::Camera::Main()->WorldToScreenPoint({4.15f, 0, 0});
        EXPECT_LE(rimEdge.x, float(golden.Width())) << "the golden rim runs off the screen";
        const auto knob = driver.ScreenRectOf("StrikerSlider/HandleSlideArea/Handle");
        const PixelRect inner =
            PixelRect::Around(knob.x + knob.width / 2, knob.y + knob.height / 2, int(knob.width / 4));
        EXPECT_LT(golden.Count(inner, Rgb::Hex(0xffffff), 6), inner.width * inner.height / 8)
            << "a bare square over the slider's knob";
    }
    const int gems = run.save->Balance(CurrencyType::Gems);
    run.Shoot(55);
    ASSERT_TRUE(driver.Until([&] { return run.Reread().premiumShotsAmount == 2; }, 60)) << "spent before its replay";
    // A kill during the replay leaves the paid shot spent with its prize, paid at the next start.
    const int savedAtSpend = run.Reread().gemsAmount.Value();
    ASSERT_TRUE(driver.Until(
        [&] { return driver.Find("ResultPopup") && driver.Get("ResultPopup").ActiveInHierarchy(); }, 1800));
    const int zone = ExpectedZone(run.GoldPuckPosition());
    ASSERT_NE(zone, 0);
    const int prize = zone == 1 ? 5000 : zone == 2 ? 2500 : 1000;
    EXPECT_EQ(savedAtSpend, gems + prize) << "saved with the spend: a kill during the replay loses nothing";
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), gems + prize);
    EXPECT_EQ(run.Reread().premiumShotsAmount, 2);
    EXPECT_EQ(run.save->Data().freeLuckyShotDate.Value(), deadline) << "the free shot's deadline is untouched";
}

// Leaving the scene while the shot is replayed: the shot stays spent with the prize its recording
// decided, shown once the scene has gone, and the next visit offers the next board.
TEST(LuckyShotScene, LeavingDuringTheReplayKeepsTheShotSpentWithItsPrize) {
    LuckyRun run;
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PlayPopup"); }, 600));
    driver.Tap("PlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until([&] { return run.StrikerTakesTouches(); }, 600));
    const int gems = run.save->Balance(CurrencyType::Gems);
    run.Shoot(55);
    ASSERT_TRUE(run.Component<PhysicsFramePlayer>().IsPlaying()) << "the replay is under way";
    const int saved = run.Reread().gemsAmount.Value();
    EXPECT_GT(saved, gems) << "the scripted shot ends in a ring";
    run.engine.Scenes().LoadSceneImmediate(MainMenuScene::Name);
    driver.Frames(120);
    EXPECT_EQ(run.Reread().luckyShotsPlayed, 1);
    EXPECT_EQ(run.Reread().gemsAmount.Value(), saved) << "paid once: the shot is not played again";
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), saved);
    EXPECT_EQ(run.ShownGems(), saved) << "shown once its screen went";
    EXPECT_EQ(LuckyShotInfo(run.engine.Service<eng::ProjectContext>().GetContainer().Get<LuckyShotConfig>(), run.save)
                  .Status(),
              LuckyShotStatus::NotAvailable);
    run.engine.Scenes().LoadSceneImmediate(LuckyShotScene::Name);
    driver.Frames(3);
    EXPECT_EQ(run.Controller().CurrentArrangement()->GetObject().Name(), "LuckyShotBoard2");
}

// The back key: nothing while the shot is replayed (there is no way back on screen then); once the shot
// is judged and the offer put away, it leaves for the main menu as the way-back button does.
TEST(LuckyShotScene, TheBackKeyLeavesOnlyWhenTheWayBackIsShown) {
    LuckyRun run;
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PlayPopup"); }, 600));
    driver.Tap("PlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until([&] { return run.StrikerTakesTouches(); }, 600));
    run.Shoot(55);
    ASSERT_TRUE(run.Component<PhysicsFramePlayer>().IsPlaying());
    driver.PressBack(10);
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), LuckyShotScene::Name) << "no leaving mid-replay";

    ASSERT_TRUE(driver.Until(
        [&] {
            auto* back = driver.Find("Canvas/Back");
            return back && back->ActiveInHierarchy();
        },
        1800));
    for (int i = 0; i < 3 && run.engine.Scenes().ActiveScene().Name() == LuckyShotScene::Name; ++i) {
        driver.PressBack(30);  // a popup still open takes the key first
        driver.Until([&] { return run.engine.Scenes().ActiveScene().Name() != LuckyShotScene::Name; }, 300);
    }
    EXPECT_EQ(run.engine.Scenes().ActiveScene().Name(), MainMenuScene::Name);
}

// In a window of its own X server: the offer of the free shot over the board, then the board with the
// rings, the gold puck and the striker where a player sees them.
TEST(LuckyShotWindow, TheBoardAndItsOfferAreDrawnInAWindow) {
    LuckyRun run({}, eng::Backend::Window);
    ASSERT_NE(run.engine.GetPlatform()->Window(), nullptr);
    UiDriver& driver = run.driver;
    ASSERT_TRUE(driver.Until([&] { return run.Ready("PlayPopup"); }, 600));
    {
        Picture offer(driver.Screenshot("window-play-popup"));
        auto button = driver.ScreenRectOf("PlayPopup/Panel/Play");
        EXPECT_GT(offer.Count(PixelRect::Of(button), Rgb::Hex(0xffffff), 60), 30) << "the play button's text";
    }
    driver.Tap("PlayPopup/Panel/Play", 4);
    ASSERT_TRUE(driver.Until([&] { return run.StrikerTakesTouches(); }, 600));
    driver.Seconds(0.3);
    Picture board(driver.Screenshot("window-board"));
    const eng::Vec2 gold = run.ScreenOf(run.GoldPuckPosition());
    EXPECT_TRUE(board.Contains(PixelRect::Around(gold.x, gold.y, 4), GoldPuck, 30)) << "the gold puck is drawn";
    auto* ring = run.Controller().CurrentArrangement()->TargetView()->Circles()[0].Get();
    const eng::Vec2 bullseye = run.ScreenOf(ring->GetTransform().Position());
    EXPECT_TRUE(board.Contains(PixelRect::Around(bullseye.x, bullseye.y, 3), Rgb::Hex(0xc8323a), 30))
        << "the bullseye is drawn";
}

// A shot that ends in a ring the table pays nothing for counts as a miss, with a warning, and pays
// nothing; a miss leaves the balance as it was.
TEST(LuckyShotController, ARingWithoutARewardIsAMiss) {
    eng::LogCapture log;
    LuckyRun run;
    auto config = std::make_shared<LuckyShotConfig>();
    GlobalConfig data;
    data.LuckyShot.Free = {500};  // zone One only, in both tables
    data.LuckyShot.Golden = {500};
    config->SetupConfig(RemoteGlobalConfig("GlobalConfig", "{}", data));
    auto info = std::make_shared<LuckyShotInfo>(config, run.save);
    auto& object = eng::SceneObject::Create("Ring", run.engine.Scenes().ActiveScene());
    auto& ring = object.AddComponent<ZoneCircleView>();
    ring.Setup(ZoneType::Two, RangeFloat{0, 1});
    auto& controller =
        eng::SceneObject::Create("Controller", run.engine.Scenes().ActiveScene()).AddComponent<LuckyShotController>();
    controller.SetServices(config, info, run.save, nullptr);
    const int gems = run.save->Balance(CurrencyType::Gems);
    EXPECT_FALSE(controller.OnFinishTurn(&ring));
    EXPECT_FALSE(controller.OnFinishTurn(nullptr));
    EXPECT_EQ(run.save->Balance(CurrencyType::Gems), gems);
    EXPECT_TRUE(log.Contains("pays nothing for the ring 2"));
}

}  // namespace
}  // namespace carrom::testing
