/*
 * Plays one small screen from input to pixels: pointer and key input goes in through the driver,
 * scene components record what reaches them, and a screenshot shows what was drawn. Screen builds
 * the engine, the driver and the scene, and PlayTheScreen runs one round against it with a mouse
 * or a finger. The records live on from round to round, so a round clears the drag and compares
 * counts with those at its start.
 */
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Picture.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {
namespace {

// Records the drag it receives, as a striker's touch area would.
class DragPad final : public eng::Component,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
public:
    void OnBeginDrag(eng::PointerEventData& data) override { began = data.position; }
    void OnDrag(eng::PointerEventData& data) override { moves.push_back(data.position); }
    void OnEndDrag(eng::PointerEventData& data) override { ended = data.position; }

    // Empty until the matching event arrives, which tells a missing event from one at position
    // zero.
    std::optional<eng::Vec2> began, ended;
    std::vector<eng::Vec2> moves;
};

// Counts the frames in which the back key went down.
class BackCounter final : public eng::Component {
public:
    void OnUpdate() override {
        presses += eng::Engine::Current().Service<eng::InputState>().GetKeyDown(eng::Key::Back);
    }
    int presses = 0;
};

// Both anchors sit at the parent's centre, so the size delta is the size itself and the position
// is an offset from that centre, with y pointing up.
eng::RectTransform& Box(eng::SceneObject& parent, const char* name, eng::Vec2 position, eng::Vec2 size,
                        eng::Color color) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<eng::Image>().SetColor(color);
    return rect;
}

// A screen with a button, a drag pad and a hidden button of the same name as the shown one.
struct Screen {
    explicit Screen(eng::Backend backend) : engine(Options(backend)), driver(engine) {
        // The scene builder captures this, so a Screen must stay where it was made. It runs inside
        // the constructor's body, when the counters and pointers below already have their initial
        // values.
        engine.Scenes().Register("Screen", [this](eng::Scene& scene) {
            auto& camera = eng::SceneObject::Create("Main Camera", scene);
            camera.SetTag(std::string(eng::Camera::MainCameraTag));
            camera.AddComponent<eng::Camera>().SetBackgroundColor({0.08f, 0.13f, 0.24f, 1});
            back = &camera.AddComponent<BackCounter>();
            auto& canvas = eng::SceneObject::Create("Canvas", scene);
            canvas.AddComponent<eng::Canvas>();
            // Made before the shown button, so a search that simply took the first object of this
            // name could return the hidden one.
            auto& hidden = Box(canvas, "Play", {0, -600}, {300, 120}, {1, 0, 0, 1});
            hidden.GetObject().SetActive(false);
            auto& play = Box(canvas, "Play", {0, 400}, {400, 160}, {0.25f, 0.68f, 0.35f, 1});
            play.GetObject().AddComponent<eng::Button>().OnClick().AddListener([this] { ++clicks; });
            auto& pad = Box(canvas, "Pad", {0, -200}, {800, 500}, {0.25f, 0.43f, 0.6f, 1});
            drag = &pad.GetObject().AddComponent<DragPad>();
        });
        engine.Scenes().LoadSceneImmediate("Screen");
        driver.Frames(2);
    }
    static eng::EngineOptions Options(eng::Backend backend) {
        eng::EngineOptions options;
        options.backend = backend;
        return options;
    }

    // Declared before the driver, which is built on it and has to be destroyed before it.
    eng::Engine engine;
    UiDriver driver;
    int clicks = 0;
    DragPad* drag = nullptr;
    BackCounter* back = nullptr;
};

// Taps, drags and the back key reach the screen's components through SDL's event queue, with the mouse
// and with a finger; the driver finds the shown object of a name before a hidden one.
void PlayTheScreen(Screen& screen, UiDriver::Pointer pointer) {
    UiDriver& driver = screen.driver;
    driver.SetPointer(pointer);
    const int clicks = screen.clicks, presses = screen.back->presses;
    screen.drag->began.reset();
    screen.drag->ended.reset();
    screen.drag->moves.clear();
    eng::Vec2 play = driver.ScreenPointOf("Canvas/Play");
    EXPECT_TRUE(driver.Get("Play").ActiveInHierarchy());
    EXPECT_NEAR(play.x, 270, 1);
    EXPECT_NEAR(play.y, 480 - 400 * 0.5f, 1);  // the canvas is scaled to half of the 1080-wide reference

    driver.Tap("Play");
    EXPECT_EQ(screen.clicks, clicks + 1);

    eng::Vec2 pad = driver.ScreenPointOf("Pad");
    // The end lies 150 right of and 60 below the centre, still inside the pad, which is 400 by 250
    // pixels at half scale.
    driver.Drag(pad, {pad.x + 150, pad.y + 60}, 6);
    // An empty optional must not be dereferenced below, so a missing event ends this round here;
    // the calling test itself goes on.
    ASSERT_TRUE(screen.drag->began.has_value());
    ASSERT_TRUE(screen.drag->ended.has_value());
    EXPECT_GE(screen.drag->moves.size(), 4u) << "the moves come over several frames";
    EXPECT_NEAR(screen.drag->ended->x, pad.x + 150, 1.5f);
    EXPECT_NEAR(screen.drag->ended->y, pad.y + 60, 1.5f);
    EXPECT_EQ(screen.clicks, clicks + 1) << "a drag is no tap";

    driver.PressBack();
    EXPECT_EQ(screen.back->presses, presses + 1);

    auto file = driver.Screenshot(pointer == UiDriver::Pointer::Mouse ? "mouse" : "finger");
    Picture picture(file);
    EXPECT_EQ(picture.Width(), 540);
    // The button's colour in bytes: 0.25, 0.68 and 0.35 times 255 round to 64, 173 and 89, which
    // is 0x40ad59.
    EXPECT_TRUE(picture.Contains(PixelRect::Around(play.x, play.y, 3), Rgb::Hex(0x40ad59), 12));
    EXPECT_TRUE(picture.Contains(PixelRect::Around(pad.x, pad.y, 3), Rgb::Hex(0x406e99), 12));
    // The hidden button's centre would be at 480 + 600 * 0.5 = 780, and it would cover 150 by 60
    // pixels, so red would show here if it were drawn.
    EXPECT_FALSE(picture.Contains(PixelRect::Around(270, 480 + 300, 40), Rgb::Hex(0xff0000), 12))
        << "the hidden button is not drawn";
}

TEST(UiDriver, HeadlessTapsDragsAndBackWithMouseAndFinger) {
    Screen screen(eng::Backend::Headless);
    PlayTheScreen(screen, UiDriver::Pointer::Mouse);
    PlayTheScreen(screen, UiDriver::Pointer::Finger);
    EXPECT_EQ(screen.driver.Find("Nothing/Here"), nullptr);
    EXPECT_THROW(screen.driver.Get("Nothing"), std::runtime_error);
}

TEST(UiDriver, WindowUnderItsOwnXServer) {
    // Comes before the screen so that the display is up when the window opens and goes after the
    // engine has closed it.
    XvfbDisplay display;
    Screen screen(eng::Backend::Window);
    ASSERT_NE(screen.engine.GetPlatform()->Window(), nullptr);
    PlayTheScreen(screen, UiDriver::Pointer::Mouse);
}

}  // namespace
}  // namespace carrom::testing
