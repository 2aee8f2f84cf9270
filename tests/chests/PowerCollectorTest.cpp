/*
 * Checks two card popup widgets by building them from bare scene objects and stepping frames by
 * hand. Their animations start as tasks that nobody waits for, so nothing moves on until the pump
 * runs frames, and each check comes after enough time for the step before it. The collector takes
 * its numbers from the upgrade engine, which works on the same save the tests write to. A test
 * therefore sets the power statuses first, shows the collector next and adds points last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chests/cards/PowerCollector.h"
#include "chests/popup/SideCardsContainer.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "tests/foundation/FoundationTestRun.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom {
namespace {

// The power collector over the shipped chain of powers (Power0 needs 10 points, Power1 20) and the stack
// of cards left, each on a bare scene object with its parts.
class PowerWidgetsTest : public testing::DataFolderTest {
protected:
    // Each object is built on the ones before it: the pump needs the run's engine, and the upgrade
    // engine shares the save and configuration with the fixture, so later edits to `save` reach
    // it.
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<testing::GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
        config = RemoteGlobalConfig::CreateShipped(testing::SourceAssets() / "config");
        save = std::make_shared<UserSaveFile>();
        upgrades = std::make_shared<UpgradeEngine>(save, config, std::make_shared<ItemDataProvider>(config, save));
    }
    // Released in reverse order, because the pump works on the engine inside the run.
    void TearDown() override {
        pump.reset();
        run.reset();
        DataFolderTest::TearDown();
    }

    // Builds the collector with its parts as named children, then hands over the parts before the
    // upgrade engine. The scene object holds the component, so the returned reference is good only
    // until that object is destroyed.
    MovablePowerCollector& Collector() {
        auto& root = eng::SceneObject::Create("Collector");
        eng::RectTransform::Of(root);
        auto text = [&](const char* name) {
            return eng::Ref<eng::Text>(eng::SceneObject::Create(name, &root).AddComponent<eng::Text>());
        };
        PowerCollector::Parts parts;
        parts.slider = eng::SceneObject::Create("Bar", &root).AddComponent<eng::Slider>();
        parts.progressText = text("Count");
        parts.rankText = text("Rank");
        auto& flash = eng::SceneObject::Create("Flash", &root).AddComponent<eng::Image>();
        // Starts fully transparent, so any opacity seen later comes from the flash itself.
        flash.SetColor({1, 1, 1, 0});
        parts.whiteScreen = flash;
        auto& collector = root.AddComponent<MovablePowerCollector>();
        collector.SetParts(parts);
        collector.Construct(upgrades, nullptr);
        return collector;
    }
    // Looks up a direct part by the name `Collector` gave it; a name that was not created there
    // would be dereferenced as null.
    std::string Text(eng::SceneObject& root, const char* name) {
        return root.FindChild(name)->GetComponent<eng::Text>()->GetText();
    }

    std::unique_ptr<testing::GameRun> run;
    std::unique_ptr<eng::FramePump> pump;
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<UpgradeEngine> upgrades;
};

TEST_F(PowerWidgetsTest, PointsFillTheBarAndACompletedPowerFlashesIntoTheNext) {
    struct Case {
        int shown, added;
        std::string before, after;
        bool flash;
        float bar;
    } cases[] = {
        {5, 7, "5/10", "2/20", true, 0.1f},  // Power0 completes; Power1 shows the two carried points
        {3, 2, "3/10", "5/10", false, 0.5f},
    };
    for (const Case& c : cases) {
        // The statuses are written afresh for each case, because the points added by the case
        // before went into this same save.
        save->Data().powerStatuses = {{"PowerDefault", 1, 0}, {"Power0", 0, c.shown}};
        auto& collector = Collector();
        eng::SceneObject& root = collector.GetObject();
        eng::Forget(collector.ShowAsync({}));
        pump->Seconds(0.6);
        EXPECT_EQ(Text(root, "Count"), c.before);
        EXPECT_EQ(Text(root, "Rank"), "2") << "the rank the upgrade engine gives Power0";
        EXPECT_FLOAT_EQ(root.GetTransform().LocalPosition().x, 0) << "slid in";
        auto task = collector.SetProggressBarAsync(c.added, {});
        float flash = 0;
        // The flash may have faded by the time the task ends, so its highest opacity is kept frame
        // by frame. The limit of 240 frames turns a task that never completes into a failed
        // assertion instead of a hang.
        for (int frame = 0; frame < 240 && !task.IsCompleted(); ++frame) {
            pump->Frame();
            flash = std::max(flash, root.FindChild("Flash")->GetComponent<eng::Image>()->GetColor().a);
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(Text(root, "Count"), c.after) << c.before << " + " << c.added;
        EXPECT_EQ(flash > 0.8f, c.flash) << c.before << " + " << c.added;
        EXPECT_NEAR(root.FindChild("Bar")->GetComponent<eng::Slider>()->Value(), c.bar, 0.01f);
        EXPECT_EQ(collector.ShownPoints(), c.flash ? 2 : 5);
        // Removes this case's collector before the next one is built under the same name.
        root.Destroy();
    }
    // Holds for the last case only: Power0 had 3 and gained 2, without completing.
    EXPECT_EQ(save->Data().powerStatuses.back().Pieces, 5) << "the points went into the chain";
}

TEST_F(PowerWidgetsTest, TheCollectorAlwaysSlidesInFromItsStartAndHidesAfterItsSlideOut) {
    auto& collector = Collector();
    eng::Forget(collector.ShowAsync({}));
    pump->Seconds(0.6);
    eng::CancellationTokenSource cut;
    eng::Forget(collector.HideAsync(cut.Token()));
    // A slide out is given 0.6 seconds elsewhere in this test, so 0.1 leaves it part way when the
    // token is cancelled. The frame after that lets the task notice.
    pump->Seconds(0.1);
    cut.Cancel();
    pump->Frame();
    EXPECT_TRUE(collector.GetObject().ActiveSelf()) << "a hide cut short leaves it where it stopped";
    eng::Forget(collector.ShowAsync({}));
    // Read before any frame is pumped: showing puts the collector at its start at once, wherever
    // the cut hide had left it.
    EXPECT_FLOAT_EQ(collector.GetTransform().LocalPosition().x, -1500);
    pump->Seconds(0.6);
    EXPECT_FLOAT_EQ(collector.GetTransform().LocalPosition().x, 0);
    eng::Forget(collector.HideAsync({}));
    pump->Seconds(0.6);
    EXPECT_FALSE(collector.GetObject().ActiveSelf());

    // Replaces the statuses under the existing upgrade engine, which reads them from the shared
    // save.
    save->Data().powerStatuses = {{"PowerDefault", 1, 0}, {"Power3", 1, 0}};
    PowerCollector::Snapshot none;
    EXPECT_FALSE(PowerCollector::Read(*upgrades, none)) << "every power unlocked: nothing to collect into";
}

TEST_F(PowerWidgetsTest, TheStackCountsTheCardsLeftDownToNothing) {
    auto& root = eng::SceneObject::Create("Stack");
    std::vector<eng::Ref<SideCard>> cards;
    // Three cards for a count of two, so one is left over and must stay hidden.
    for (int i = 0; i < 3; ++i) {
        auto& card = eng::SceneObject::Create("SideCard" + std::to_string(i), &root);
        auto& side = card.AddComponent<SideCard>();
        side.Group = card.AddComponent<eng::AlphaGroup>();
        side.Count = eng::SceneObject::Create("Count", &card).AddComponent<eng::Text>();
        cards.emplace_back(side);
    }
    auto& stack = root.AddComponent<SideCardsContainer>();
    stack.SetPlaces({{160, 80, 0}, {0, 0, 30}}, {{0, 0, 0}, {0, 0, 0}}, {{16, 10, 0}, {0, 0, 8}},
                    {{30, 20, 0}, {0, 0, 14}});
    stack.SetSideCards(cards);
    // What each card shows: its number when its card and number are both seen, "-" for a card behind
    // with its number hidden, "" for a card not seen.
    auto shown = [&] {
        // Thresholds near 1 make a card still fading count as not seen, so the checks need the
        // animation to have finished. A hidden card gives "" whatever its number's own opacity is.
        std::vector<std::string> seen;
        for (auto& card : cards) {
            bool visible = card->Group->Alpha() > 0.99f;
            bool number = card->Count->GetColor().a > 0.99f;
            seen.push_back(!visible ? "" : number ? card->Count->GetText() : "-");
        }
        return seen;
    };
    stack.Initialize(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"2", "-", ""}));
    // The front card goes and the one behind takes its place, its number now revealed: {"2", "-",
    // ""} becomes {"", "1", ""}.
    stack.ChangeCount();
    pump->Seconds(0.5);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "1", ""}));
    stack.ChangeCount();
    pump->Seconds(0.5);
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", ""}));
    // Starting from zero must look the same as having counted down to it.
    stack.Initialize(0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace carrom
