/*
 * Checks two chest widgets against a live headless-style scene: one that switches its object on
 * for a matching reward type, and one that flies a set of icons to a target and then hides itself.
 * Each test builds its scene objects by hand on the fixture's game run. The flight test also
 * drives time through the frame pump, since the tween sequence advances only as frames are pumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chests/widgets/CardPrize.h"
#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;

class ChestWidgetsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run = std::make_unique<GameRun>(_dir);
        pump = std::make_unique<eng::FramePump>(run->engine);
    }
    void TearDown() override {
        // The pump was built on the run's engine, so it goes first; the run was built on the data
        // folder, so it goes before the base class's teardown.
        pump.reset();
        run.reset();
        DataFolderTest::TearDown();
    }
    std::unique_ptr<GameRun> run;
    std::unique_ptr<eng::FramePump> pump;
};

TEST_F(ChestWidgetsTest, ATypePictureShowsOnlyForItsType) {
    auto& bronze = eng::SceneObject::Create("Bronze").AddComponent<RewardTypeObject>();
    bronze.SetRewardType("Bronze");
    struct Case {
        const char* type;
        // The repeated "Bronze" shows that a second matching setup leaves the object on; "bronze"
        // shows that the match is case-sensitive.
        bool active;
    } cases[] = {{"Bronze", true}, {"Bronze", true}, {"Silver", false}, {"bronze", false}, {"", false}};
    for (auto [type, active] : cases) {
        bronze.Setup(type);
        EXPECT_EQ(bronze.GetObject().ActiveSelf(), active) << type;
    }
}

TEST_F(ChestWidgetsTest, TheIconsPopFlyIntoTheTargetAndTheWidgetHidesAfterwards) {
    auto& widget = eng::SceneObject::Create("CardPrize");
    auto& container = eng::SceneObject::Create("Container", &widget);
    std::vector<eng::Ref<eng::SceneObject>> icons;
    for (int i = 0; i < 3; ++i) {
        auto& icon = eng::SceneObject::Create("Icon", &container);
        // Local x is 0, 10 and 20, so each icon has a place of its own that the reset at the end
        // can be checked against.
        icon.GetTransform().SetLocalPosition({float(i) * 10, 0, 0});
        icons.push_back(icon);
    }
    auto& prize = widget.AddComponent<CardPrize>();
    prize.SetContainer(container);
    prize.SetObjectsToMove(icons);
    auto& start = eng::SceneObject::Create("Start");
    start.GetTransform().SetPosition({100, 100, 0});
    auto& target = eng::SceneObject::Create("Target");
    target.GetTransform().SetPosition({-200, 300, 0});

    prize.Initialize(start.GetTransform());
    EXPECT_FALSE(widget.ActiveSelf());
    EXPECT_EQ(widget.GetTransform().Position(), eng::Vec3(100, 100, 0));
    EXPECT_EQ(icons[2]->GetTransform().LocalScale(), eng::Vec3(0, 0, 0));
    // Three icons give 0.09 + 0.8 + 0.25 = 1.14 seconds, so the 0.5 seconds pumped below end in
    // mid-flight, and a further full duration runs past the end.
    EXPECT_FLOAT_EQ(prize.Duration(), 3 * 0.03f + 0.8f + 0.25f);

    auto seq = eng::Tweens::CreateSequence();
    prize.MoveReward(seq, target.GetTransform());
    pump->Seconds(0.5);
    EXPECT_TRUE(widget.ActiveSelf()) << "visible while the icons fly";
    pump->Seconds(prize.Duration());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(widget.ActiveSelf());
    for (auto& icon : icons) EXPECT_EQ(icon->GetTransform().Position(), eng::Vec3(-200, 300, 0));

    // A second use starts the icons from their first places again, wherever the widget now stands.
    prize.Initialize(target.GetTransform());
    // The widget now stands at the target, so only the local position can show that the icon is
    // back at its first place.
    EXPECT_EQ(icons[1]->GetTransform().LocalPosition(), eng::Vec3(10, 0, 0));
}

TEST_F(ChestWidgetsTest, AWidgetWithoutContainerStillHides) {
    auto& widget = eng::SceneObject::Create("CardPrize");
    auto& prize = widget.AddComponent<CardPrize>();
    prize.Initialize();
    EXPECT_FALSE(widget.ActiveSelf());
}

}  // namespace
}  // namespace carrom
