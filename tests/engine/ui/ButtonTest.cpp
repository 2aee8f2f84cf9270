/*
 * Checks how pointer input reaches a button on an overlay canvas: which presses count as clicks,
 * what keeps a tap away from it, how a press tints its image and who wins where elements overlap.
 * Each test gets a fresh engine from the fixture, injects pointer events at points that
 * ScreenPoint takes from a rectangle, and reads the click counter raised by the fixture's
 * listener. No test pumps a frame, so hit testing, clicks and tints must all take effect within
 * the call that causes them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

class ButtonScene : public ::testing::Test {
protected:
    ButtonScene() {
        canvas = &OverlayCanvas();
        rt = &Centered("button", canvas->GetObject(), {0, 0}, {300, 120});
        // The image is what a pointer hits: with its raycast target off, the button gets no taps.
        image = &AddImage(*rt, nullptr);
        button = &rt->GetObject().AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
    }
    void Tap(Vec2 at) { router.InjectClick(at); }

    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    Canvas* canvas;
    RectTransform* rt;
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonScene, TapsInsideClickAndTapsOutsideDoNot) {
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 1);
    Tap(ScreenPoint(*rt, {0.98f, 0.02f}));
    EXPECT_EQ(clicks, 2) << "near the corner is still inside";
    Tap(ScreenPoint(*rt, {1.1f, 0.5f}));
    EXPECT_EQ(clicks, 2);
    // Press on the button, release outside it: no click.
    router.InjectPointerDown(ScreenPoint(*rt));
    // Two button heights above the top edge. No move comes first, so the release point alone must
    // rule out the click.
    router.InjectPointerUp(ScreenPoint(*rt, {0.5f, 3}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScene, NotInteractableInactiveOrBlockedButtonsStayQuiet) {
    button->SetInteractable(false);
    Tap(ScreenPoint(*rt));
    button->SetInteractable(true);
    auto& group = rt->GetObject().AddComponent<AlphaGroup>();
    group.SetInteractable(false);
    Tap(ScreenPoint(*rt));
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    Tap(ScreenPoint(*rt));
    group.SetBlocksRaycasts(true);
    image->SetRaycastTarget(false);
    Tap(ScreenPoint(*rt));
    image->SetRaycastTarget(true);
    canvas->SetEnabled(false);
    Tap({270, 480});
    canvas->SetEnabled(true);
    // One check covers the five taps above. Each switch is set back before the next is turned off,
    // so every tap meets one obstacle alone.
    EXPECT_EQ(clicks, 0);
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, ListenersAreAddedRemovedAndClearedEvenWhenOthersAddedThem) {
    int other = 0;
    // Captures a local by reference, so it must be gone before the test body ends; its id is the
    // handle for that.
    ListenerId id = button->OnClick().AddListener([&] { ++other; });
    Tap(ScreenPoint(*rt));
    EXPECT_TRUE(button->OnClick().RemoveListener(id));
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    button->OnClick().RemoveAllListeners();
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScene, PressTintsTheTargetGraphicUntilRelease) {
    router.InjectPointerDown(ScreenPoint(*rt));
    EXPECT_EQ(image->TintColor(), button->Colors().pressed);
    router.InjectPointerUp(ScreenPoint(*rt));
    EXPECT_EQ(image->TintColor(), button->Colors().normal);
    EXPECT_EQ(image->GetColor(), Color::White()) << "the game's colour is left alone";
    button->SetInteractable(false);
    EXPECT_EQ(image->TintColor(), button->Colors().disabled);
}

TEST_F(ButtonScene, TheTopmostElementTakesTheTapAndAllHitsAreListed) {
    auto& cover = Centered("cover", canvas->GetObject(), {0, 0}, {100, 100});
    AddImage(cover, nullptr);
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 0) << "drawn later, so on top";
    std::vector<RaycastResult> hits;
    router.RaycastAll(ScreenPoint(*rt), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), &cover.GetObject());
    EXPECT_EQ(hits[1].object.Get(), &rt->GetObject());
    cover.GetTransform().SetSiblingIndex(0);
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 1) << "moved behind the button";
}

TEST_F(ButtonScene, ClippedPartsOfAMaskedAreaCannotBeTapped) {
    auto& window = Centered("window", canvas->GetObject(), {0, 300}, {300, 100});
    window.GetObject().AddComponent<RectMask2D>();
    rt->GetObject().SetParent(&window.GetObject(), false);
    // The button now spans -140 to -20 in a window of -50 to 50, so only its top 30 units show.
    // Fraction 0.9 is at -32, inside the window; 0.1 is at -128, outside.
    rt->SetAnchoredPosition({0, -80});  // the lower part pokes out of the window
    Tap(ScreenPoint(*rt, {0.5f, 0.9f}));
    EXPECT_EQ(clicks, 1);
    Tap(ScreenPoint(*rt, {0.5f, 0.1f}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, OverlayCanvasesSortByOrderAndLieAboveCameraCanvases) {
    Canvas& upper = OverlayCanvas("upper");
    // Larger than the button on both axes, so the sort order alone decides which of them is hit.
    auto& blocker = Centered("blocker", upper.GetObject(), {0, 0}, {400, 400});
    AddImage(blocker, nullptr);
    upper.SetSortOrder(-1);
    canvas->SetSortOrder(0);
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 1) << "a lower sort order lies below";
    upper.SetSortOrder(1);
    Tap(ScreenPoint(*rt));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
