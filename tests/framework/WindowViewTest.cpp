/*
 * Drives a window and a popup container through show, wait and close with pumped time. The fixture
 * builds a window with one close button, one other button and a half-second fade for showing, and
 * no hide animation. The tests then watch the returned tasks, the buttons' interactable state and
 * the alpha. The last test borrows a preloaded popup and plays its animations through a container
 * instead of the popup controller.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/AlphaGroup.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/animations/FadeAnimation.h"
#include "framework/ui/PopupContainer.h"
#include "framework/ui/WindowView.h"
#include "tests/framework/PopupRig.h"

namespace {

class PlainWindow final : public carrom::WindowView {};

struct WindowViewTest : ::testing::Test {
    // The object stays inactive until buttons and show animation are in place, so the window comes
    // alive fully wired. Activating it earlier would start it half built.
    WindowViewTest() {
        auto& object = eng::SceneObject::Create("Window");
        object.SetActive(false);
        window = &object.AddComponent<PlainWindow>();
        group = &object.AddComponent<eng::AlphaGroup>();
        close = &eng::SceneObject::Create("Close", &object).AddComponent<eng::Button>();
        other = &eng::SceneObject::Create("Buy", &object).AddComponent<eng::Button>();
        window->AddCloseButton(*close);
        window->AddButton(*other);
        auto& fade = object.AddComponent<carrom::FadeAnimation>();
        fade.SetCanvasGroup(group);
        fade.SetFinishAlpha(1);
        fade.SetDuration(0.5f);
        window->SetShowAnimation(&fade);
        object.SetActive(true);
    }

    static void Click(eng::Button& button) {
        eng::PointerEventData data;
        button.OnPointerClick(data);
    }

    // Declared before the pump, which is constructed from it, and therefore destroyed after it.
    eng::Engine engine;
    eng::FramePump pump{engine};
    PlainWindow* window = nullptr;
    eng::AlphaGroup* group = nullptr;
    eng::Button* close = nullptr;
    eng::Button* other = nullptr;
};

TEST_F(WindowViewTest, ButtonsAreOffWhileTheWindowAnimates) {
    auto show = window->ShowAsync();
    EXPECT_FALSE(close->Interactable());
    EXPECT_FALSE(other->Interactable());
    // Half of the 0.5 second fade: the task is still open, though alpha is already past 0.5.
    // Another 0.3 seconds makes 0.55 in total, beyond the end.
    pump.Seconds(0.25);
    EXPECT_FALSE(show.IsCompleted());
    EXPECT_GT(group->Alpha(), 0.5f);
    pump.Seconds(0.3);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(close->Interactable());
    EXPECT_TRUE(other->Interactable());

    auto closing = window->CloseAsync();
    EXPECT_TRUE(closing.IsCompletedSuccessfully()) << "no hide animation: the close ends at once";
    EXPECT_FALSE(close->Interactable()) << "switched off until the next show";
}

TEST_F(WindowViewTest, CloseButtonsAskTheWindowToCloseAndAskingIsAllTheyDo) {
    int asked = 0;
    auto subscription = window->OnCloseClick().Subscribe([&] { ++asked; });
    Click(*close);
    // The ordinary button is registered through AddButton, so its click must not count as a
    // request to close.
    Click(*other);
    EXPECT_EQ(asked, 1);
    // A click only raises OnCloseClick; closing is left to whoever subscribes, and here nobody
    // calls CloseAsync.
    EXPECT_TRUE(window->IsActive());

    // A close button added after the window came alive works as well.
    auto& late = eng::SceneObject::Create("Late", &window->GetObject()).AddComponent<eng::Button>();
    window->AddCloseButton(late);
    Click(late);
    EXPECT_EQ(asked, 2);
    subscription.Dispose();
}

TEST_F(WindowViewTest, AWaitEndsQuietlyWhenItsTokenFiresAndTheWindowCarriesOn) {
    eng::CancellationTokenSource source;
    // Cancelling ends this one wait as a success, not as a fault, so callers need no handling for
    // it. The window's own close task is untouched, which the second wait proves by staying open
    // until CloseAsync.
    auto wait = window->WaitCloseAsync(source.Token());
    source.Cancel();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    auto again = window->WaitCloseAsync(eng::CancellationToken::None());
    EXPECT_FALSE(again.IsCompleted()) << "the close task stands until the window closes";
    // The close task itself is of no interest here, only its effect on the pending wait.
    eng::Forget(window->CloseAsync());
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(WindowViewTest, SetParentPutsTheWindowAtItsParentsOriginFillingIt) {
    // A canvas around the camera's origin, as the game's are.
    auto& canvasObject = eng::SceneObject::Create("Canvas");
    auto& canvasRect = eng::RectTransform::Of(canvasObject);
    canvasRect.SetSizeDelta({1080, 1920});
    auto& holder = popuptest::Element("Holder", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // An odd size and scale to start from, so that both must be overwritten: 300 by 200 becomes
    // 1080 by 1920 and scale 2 becomes 1.
    window->UiRect().SetSizeDelta({300, 200});
    window->GetTransform().SetLocalScale({2, 2, 2});
    window->SetParent(&holder.GetTransform(), false);
    EXPECT_EQ(window->GetObject().Parent(), &holder.GetObject());
    eng::Rect rect = window->UiRect().GetRect();
    EXPECT_FLOAT_EQ(rect.width, 1080);
    EXPECT_FLOAT_EQ(rect.height, 1920);
    EXPECT_EQ(window->GetTransform().LocalScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(window->GetTransform().LocalPosition(), eng::Vec3(0, 0, 0));
}

TEST(PopupContainer, PlaysThePopupsWindowAnimationsWithoutItsBookkeeping) {
    popuptest::PopupRig rig;
    rig.Register<popuptest::InfoPopup>("popups/info", {.title = "Your turn", .resultButtons = false});
    auto listener = rig.Listener();
    // The popup instance is available from the cache only after the preload has had a frame to
    // run.
    auto preload = rig.controller->PreloadPopup<popuptest::InfoPopup>();
    rig.pump.Frame();
    auto* popup = rig.Cached<popuptest::InfoPopup>();
    ASSERT_NE(popup, nullptr);
    auto& banner = eng::SceneObject::Create("Banner").AddComponent<carrom::PopupContainer>();
    banner.SetPopupView(popup);

    // The popup is activated by hand before the container is asked to show it.
    popup->GetObject().SetActive(true);
    auto show = banner.ShowAsync();
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(listener->Actors().empty()) << "not on the back-button stack";
    EXPECT_FALSE(popup->IsReady());
    EXPECT_FLOAT_EQ(popup->GetObject().GetComponent<eng::AlphaGroup>()->Alpha(), 1);

    // The wait starts before the close, so that it is the close that completes it.
    auto waited = banner.WaitCloseAsync(eng::CancellationToken::None());
    auto closing = banner.CloseAsync();
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(closing.IsCompletedSuccessfully());
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_FALSE(popup->IsActive()) << "the popup's own close hides it";

    // With no popup set, ShowAsync reports the failure through its task and does not throw at the
    // caller.
    auto& empty = eng::SceneObject::Create("Empty").AddComponent<carrom::PopupContainer>();
    EXPECT_TRUE(empty.ShowAsync().IsFaulted());
}

}  // namespace
