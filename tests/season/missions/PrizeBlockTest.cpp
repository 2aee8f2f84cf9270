#include <gtest/gtest.h>

#include "chests/widgets/PrizeBlock.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// A reward block shows only a positive amount, in its format; nothing else touches its text. Hidden, its
// flight ends at once and sends no icon off; shown, its icons land on the target and stay there, hidden,
// until the next amount puts them back.
TEST(PrizeBlock, ShowsPositiveAmountsAndFliesOnlyWhenShown) {
    MenuScreen screen([](MenuScreen&, eng::Scene&, eng::SceneObject&) {});
    auto& driver = screen.driver;
    auto& block = menu_look::Centered(*screen.canvas, "Block", {-300, -300}, {140, 60}).GetObject();
    auto& text = menu_look::Label(block, "Amount", "", 32, menu_look::TextOnDark, {0, 0}, {140, 60});
    auto& target = menu_look::Centered(*screen.canvas, "Target", {300, 400}, {10, 10}).GetObject();
    auto& container = menu_look::Centered(*screen.canvas, "Icons", {-300, -300}, {10, 10}).GetObject();
    auto& icon = menu_look::Centered(container, "Icon", {20, 0}, {40, 40}).GetObject();
    auto& prize = block.AddComponent<PrizeBlock>();
    prize.SetPrizeAmountText(&text);
    prize.SetFormat("x{0}");
    prize.SetContainer(&container);
    prize.SetObjectsToMove({eng::Ref<eng::SceneObject>(icon)});
    prize.SetTargetTransform(&target.GetTransform());
    const eng::Vec3 start = icon.GetTransform().Position();

    prize.SetPrize(12);
    EXPECT_TRUE(block.ActiveSelf());
    EXPECT_FALSE(container.ActiveSelf()) << "the icons wait out of sight";
    EXPECT_EQ(text.GetText(), "x12");
    for (int amount : {0, -3}) {
        prize.SetPrize(amount);
        EXPECT_FALSE(block.ActiveSelf()) << amount;
        EXPECT_EQ(text.GetText(), "x12") << amount;
    }
    eng::Task<> hidden = prize.MoveRewardAsync();
    EXPECT_TRUE(hidden.IsCompleted()) << "a hidden block has nothing to fly";
    EXPECT_FALSE(container.ActiveSelf());

    prize.SetPrize(5);
    eng::Task<> flight = prize.MoveRewardAsync();
    driver.Seconds(0.8);
    EXPECT_FALSE(flight.IsCompleted());
    EXPECT_TRUE(container.ActiveSelf());
    driver.Seconds(1.0);
    ASSERT_TRUE(flight.IsCompleted());
    const eng::Vec3 landed = icon.GetTransform().Position(), to = target.GetTransform().Position();
    EXPECT_NEAR(landed.x, to.x, 0.5f);
    EXPECT_NEAR(landed.y, to.y, 0.5f);
    EXPECT_EQ(icon.GetTransform().LocalScale().x, 0.f);
    prize.SetPrize(5);
    EXPECT_NEAR(icon.GetTransform().Position().x, start.x, 0.5f) << "back at its place for the next collection";
}

}  // namespace
}  // namespace carrom::testing
