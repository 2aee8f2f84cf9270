/*
 * Checks a pager that snaps a scroll view to one page at a time, moved by swipes, buttons or
 * direct calls. A move only sets the pager going: frames have to be pumped until it comes to rest,
 * which is what Settle is for, before the centred index, the content offset or page positions are
 * read. Listeners record each page reported as centred or selected, and the fixture clears those
 * records after setup so that a test sees its own moves alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// Pages 600 units wide (300 px) in a viewport of the same width, four of them.
class SnapScene : public ::testing::Test {
protected:
    SnapScene() {
        Canvas& canvas = OverlayCanvas();
        area = &Centered("list", canvas.GetObject(), {}, {600, 400});
        AddImage(*area, nullptr);
        view = &area->GetObject().AddComponent<ScrollView>();
        auto& viewport = Element("viewport", area->GetObject(), {0, 0}, {1, 1}, {}, {});
        auto& content = Element("content", viewport.GetObject(), {0, 0}, {0, 1}, {}, {});
        view->SetContent(&content);
        view->SetViewport(&viewport);
        snap = &area->GetObject().AddComponent<ScrollSnap>();
        for (int i = 0; i < 4; ++i) snap->AddToBack(Page("page" + std::to_string(i)));
        snap->OnPanelCentered().AddListener([this](int i) { centred.push_back(i); });
        snap->OnPanelSelected().AddListener([this](int i) { selected.push_back(i); });
        // Lets the starting page settle, so that any events from setup are in the records before
        // they are cleared.
        pump.Frames(3);
        centred.clear();
        selected.clear();
    }

    SceneObject& Page(const std::string& name) {
        // Made without a parent or a size: the pager takes the page in and gives it the 600 width.
        auto& o = SceneObject::Create(name);
        RectTransform::Of(o);
        AddImage(RectTransform::Of(o), nullptr);
        return o;
    }

    void Swipe(float pixels, int steps) {
        Vec2 from = ScreenPoint(*area);
        router.InjectPointerDown(from);
        // One frame for each step, so for the same distance fewer steps make a faster swipe.
        for (int i = 1; i <= steps; ++i) {
            router.InjectPointerMove(from + Vec2{pixels * float(i) / float(steps), 0});
            pump.Frame();
        }
        router.InjectPointerUp(from + Vec2{pixels, 0});
    }

    void Settle() { pump.Seconds(2); }

    float ContentX() const { return view->Content()->AnchoredPosition().x; }

    Engine engine;
    FramePump pump{engine};
    PointerRouter& router = engine.Service<PointerRouter>();
    RectTransform* area;
    ScrollView* view;
    ScrollSnap* snap;
    std::vector<int> centred, selected;
};

TEST_F(SnapScene, PagesStandSideBySideAndTheFirstIsCentred) {
    EXPECT_EQ(snap->PageCount(), 4);
    EXPECT_EQ(snap->CenteredIndex(), 0);
    EXPECT_EQ(RectTransform::Of(*snap->Page(1)).Size().x, 600);
    Vec3 first = snap->Page(0)->GetTransform().Position(), second = snap->Page(1)->GetTransform().Position();
    EXPECT_NEAR(second.x - first.x, 300, 1e-3) << "600 units apart: 300 pixels";
    EXPECT_NEAR(first.x, 270, 1e-3) << "in the middle of the screen";
}

TEST_F(SnapScene, AQuickSwipeTurnsOnePageAndASlowShortDragSnapsBack) {
    Swipe(-60, 2);  // 120 units fast
    Settle();
    // 120 units are a fifth of a page, so speed and not distance turned it.
    EXPECT_EQ(snap->CenteredIndex(), 1);
    EXPECT_NEAR(ContentX(), -600, 1e-3);
    EXPECT_EQ(centred, (std::vector<int>{1}));
    EXPECT_EQ(selected, (std::vector<int>{1}));

    // One pixel a frame, 80 units in all: neither fast nor far enough.
    Swipe(-40, 40);  // slow and short
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 1);

    Swipe(-280, 3);  // a long fast swipe still turns one page only
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 2);
}

TEST_F(SnapScene, ButtonsStepAndTheEndsHoldUnlessEndless) {
    // The list reaches from -300 to 300, so buttons centred at 400 on either side lie outside it
    // and clicks on them cannot land on the pages.
    auto& prevRt = Centered("prev", area->GetObject(), {-400, 0}, {80, 80});
    auto& nextRt = Centered("next", area->GetObject(), {400, 0}, {80, 80});
    AddImage(prevRt, nullptr);
    AddImage(nextRt, nullptr);
    snap->SetPreviousButton(&prevRt.GetObject().AddComponent<Button>());
    snap->SetNextButton(&nextRt.GetObject().AddComponent<Button>());
    router.InjectClick(ScreenPoint(prevRt));
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 0) << "nothing before the first page";
    // Five clicks where three pages remain: the last two must do nothing.
    for (int i = 0; i < 5; ++i) {
        router.InjectClick(ScreenPoint(nextRt));
        Settle();
    }
    EXPECT_EQ(snap->CenteredIndex(), 3);

    snap->SetEndless(true);
    router.InjectClick(ScreenPoint(nextRt));
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 0) << "round to the first";
    Vec3 shown = snap->Page(0)->GetTransform().Position();
    EXPECT_NEAR(shown.x, 270, 1e-3) << "the first page was moved round to stand in the view";
    router.InjectClick(ScreenPoint(prevRt));
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 3);
}

TEST_F(SnapScene, PagesAddedInFrontAndRemovedByIndex) {
    auto& front = Page("front");
    snap->AddToFront(front);
    Settle();
    EXPECT_EQ(snap->Page(0), &front);
    EXPECT_EQ(snap->PageCount(), 5);
    // The new page stands in the view: index 0 stays centred, not the page that was shown before.
    EXPECT_NEAR(front.GetTransform().Position().x, 270, 1e-3);

    snap->GoToPanel(4);
    Settle();
    // A Ref can still be asked whether its object lives once it is destroyed, which a plain
    // reference could not.
    Ref<SceneObject> last = snap->Page(4);
    snap->Remove(4);
    pump.Frame();
    EXPECT_FALSE(last.IsAlive()) << "removed pages are destroyed";
    Settle();
    EXPECT_EQ(snap->PageCount(), 4);
    EXPECT_EQ(snap->CenteredIndex(), 3) << "the view moves to the page that is now last";

    snap->Page(1)->Destroy();  // released elsewhere first, then taken out
    snap->Remove(1);
    Settle();
    EXPECT_EQ(snap->PageCount(), 3);
}

TEST_F(SnapScene, PaginationMarksFollowTheCentredPage) {
    auto& marks = Element("marks", area->GetObject(), {0, 0}, {1, 0}, {}, {0, 40});
    auto& group = marks.GetObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 4; ++i) {
        // Marks are matched to pages by child order, the first mark standing for page 0.
        auto& t = Centered("mark", marks.GetObject(), {float(i) * 50, 0}, {30, 30}).GetObject().AddComponent<Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    snap->SetPagination(&marks.GetObject());
    // Read with no frame in between, so the current page is marked as soon as the marks are set.
    EXPECT_TRUE(toggles[0]->IsOn());
    snap->GoToPanel(2);
    Settle();
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(SnapScene, DisabledScrollViewCannotBeSwiped) {
    view->SetEnabled(false);
    // The same swipe turns a page when the view is enabled, so only the disabled view can account
    // for staying.
    Swipe(-60, 2);
    Settle();
    EXPECT_EQ(snap->CenteredIndex(), 0);
}

}  // namespace
