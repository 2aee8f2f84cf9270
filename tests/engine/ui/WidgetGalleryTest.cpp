/*
 * Builds one scene with world sprites, particles and a wide range of widgets, renders it without a
 * window and saves it as a picture. The three sprites made at the start are shared by the world
 * objects and the widgets. Layouts need frames to place their children, so the scene is pumped
 * before the screenshot is requested, and a further frame writes it. Beyond the file's existence,
 * a few pixels are compared with colours worked out from the scene; the rest is for the eye.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/render/RenderProbe.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// Everything at once, drawn headless and written out as a picture to look at.
TEST(WidgetGallery, RendersHeadlessToPng) {
    Engine engine(Headless());
    FramePump pump(engine);

    auto& camObject = SceneObject::Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& camera = camObject.AddComponent<Camera>();
    // This is half the view's height: 960 pixels show 9.6 world units, 100 pixels to a unit.
    // Sprites at y -4.25 therefore sit 425 pixels below the centre, 55 above the bottom edge.
    camera.SetOrthographicSize(4.8f);
    camera.SetBackgroundColor({0.12f, 0.16f, 0.24f, 1});

    auto coin = SvgSprite(CoinSvg), gem = SvgSprite(GemSvg), panel = PanelSprite();

    // World sprites behind the UI: a coin and a turned gem near the bottom, a burst of particles.
    auto& worldCoin = SceneObject::Create("coin");
    worldCoin.GetTransform().SetPosition({-1.6f, -4.25f, 0});
    worldCoin.AddComponent<SpriteRenderer>().SetSprite(coin);
    auto& worldGem = SceneObject::Create("gem");
    worldGem.GetTransform().SetPosition({1.6f, -4.25f, 0});
    worldGem.GetTransform().SetLocalEulerAngles({0, 0, 30});
    worldGem.AddComponent<SpriteRenderer>().SetSprite(gem);
    auto& sparks = SceneObject::Create("sparks");
    sparks.GetTransform().SetPosition({0, -4.25f, 0});
    auto& particles = sparks.AddComponent<ParticleSystem>();
    particles.Settings().burstCount = 24;
    // Far longer than the few frames pumped, so the sparks are still alive in the picture.
    particles.Settings().startLifetime = 5;
    particles.Settings().startColor = {1, 0.85f, 0.3f, 1};
    particles.Settings().startSize = 0.12f;
    particles.Settings().startSpeedMin = 6;
    particles.Settings().startSpeedMax = 9;
    particles.Play();

    Canvas& canvas = OverlayCanvas();
    SceneObject& root = canvas.GetObject();

    // Title.
    AddText(Element("Title", root, {0, 1}, {1, 1}, {0, -70}, {-40, 100}), "Widget gallery", 72);

    // A row of images: plain, tinted, grey, with a horizontal layout.
    auto& row = Element("Row", root, {0.5f, 1}, {0.5f, 1}, {0, -230}, {900, 160});
    // The layout places the images, so the zero positions given below do not matter. Their order
    // does: the checks at the end fetch the first and the third by index.
    auto& rowLayout = row.GetObject().AddComponent<HorizontalLayout>();
    rowLayout.SetSpacing(40);
    rowLayout.SetChildAlignment(UiAlignment::MiddleCenter);
    AddImage(Centered("plain", row.GetObject(), {}, {140, 140}), coin);
    AddImage(Centered("tinted", row.GetObject(), {}, {140, 140}), coin, {1, 0.35f, 0.35f, 1});
    AddImage(Centered("grey", row.GetObject(), {}, {140, 140}), coin)
        .GetMaterial()
        .SetFloat(Material::GreyScaleRatioName, 1);
    auto& halfGrey = AddImage(Centered("half", row.GetObject(), {}, {140, 140}), gem);
    // A ratio of 1 takes all colour out, as the pixel check on the grey coin confirms; this goes
    // halfway.
    halfGrey.GetMaterial().SetFloat(Material::GreyScaleRatioName, 0.5f);

    // Rich text with inline sprites and a colour.
    auto& rich = AddText(Element("Rich", root, {0, 1}, {1, 1}, {0, -400}, {-80, 130}),
                         "Win 250<sprite=0> and 5<sprite=1><br><color=#FFD54A>Golden</color> second line", 52);
    // The number in a sprite tag is an index into this list: 0 is the coin and 1 the gem.
    rich.SetSpriteSet(std::make_shared<InlineSpriteSet>(std::vector<std::shared_ptr<Sprite>>{coin, gem}));
    auto& escaped = AddText(Element("Escaped", root, {0, 1}, {1, 1}, {0, -500}, {-80, 60}), "", 36, {0.8f, 0.9f, 1, 1});
    // Set separately because AddText goes through SetText, which would read the tags instead of
    // showing them.
    escaped.SetPlainText("Player <sprite=0> <br> stays text");

    // Buttons in a vertical layout, on nine-sliced panels.
    auto& buttons = Element("Buttons", root, {0, 1}, {0, 1}, {40, -560}, {460, 420}, {0, 1});
    auto& column = buttons.GetObject().AddComponent<VerticalLayout>();
    // Three buttons of 110 and two gaps of 24 take 378 of the 420 units. The layout controls the
    // widths, so the 100 given below becomes the full 460.
    column.SetSpacing(24);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    const char* names[] = {"Play", "Shop", "Disabled"};
    for (int i = 0; i < 3; ++i) {
        auto& b = Centered(names[i], buttons.GetObject(), {}, {100, 110});
        auto& bg = AddImage(b, panel, i == 0 ? Color{0.3f, 0.75f, 0.35f, 1} : Color{0.25f, 0.55f, 0.95f, 1});
        bg.SetType(ImageType::Sliced);
        auto& button = b.GetObject().AddComponent<Button>();
        if (i == 2) button.SetInteractable(false);
        auto& label = Element("Label", b.GetObject(), {0, 0}, {1, 1}, {}, {});
        AddText(label, names[i], 48);
    }

    // A scroll view of rows: a masked viewport, content sized to its rows.
    auto& scroll = Element("Scroll", root, {1, 1}, {1, 1}, {-40, -560}, {480, 560}, {1, 1});
    AddImage(scroll, panel, {0, 0, 0, 0.35f}).SetType(ImageType::Sliced);
    auto& scrollView = scroll.GetObject().AddComponent<ScrollView>();
    // Leaves 10 units of the panel visible on each side, which makes the viewport 460 x 540.
    auto& viewport = Element("Viewport", scroll.GetObject(), {0, 0}, {1, 1}, {}, {-20, -20});
    viewport.GetObject().AddComponent<RectMask2D>();
    auto& content = Element("Content", viewport.GetObject(), {0, 1}, {1, 1}, {}, {0, 0}, {0.5f, 1});
    auto& list = content.GetObject().AddComponent<VerticalLayout>();
    // Ten rows of 90, nine gaps of 10 and 20 of padding make 1010 units, more than the viewport's
    // 540, so the mask has rows to cut off.
    list.SetSpacing(10);
    list.SetPadding({10, 10, 10, 10});
    list.SetChildControlWidth(true);
    list.SetChildForceExpandWidth(true);
    content.GetObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) {
        auto& r = Centered("Row" + std::to_string(i), content.GetObject(), {}, {100, 90});
        AddImage(r, panel, i % 2 ? Color{0.9f, 0.9f, 0.95f, 1} : Color{0.75f, 0.85f, 1, 1}).SetType(ImageType::Sliced);
        AddText(Element("Label", r.GetObject(), {0, 0}, {1, 1}, {}, {-30, 0}),
                "Row " + std::to_string(i + 1) + " <sprite=0>", 40, {0.1f, 0.1f, 0.2f, 1}, TextAlignment::Left)
            .SetSpriteSet(std::make_shared<InlineSpriteSet>(std::vector<std::shared_ptr<Sprite>>{coin}));
    }
    scrollView.SetContent(&content);
    scrollView.SetViewport(&viewport);
    scrollView.SetHorizontal(false);

    // A slider with a fill and a handle.
    auto& sliderRt = Element("Slider", root, {0.5f, 0}, {0.5f, 0}, {0, 700}, {900, 60});
    AddImage(Element("Background", sliderRt.GetObject(), {0, 0.25f}, {1, 0.75f}, {}, {}), panel, {0.3f, 0.3f, 0.35f, 1})
        .SetType(ImageType::Sliced);
    // Takes the middle half of the slider's height, 30 of 60 units, to match the background. The
    // fill inside starts without width, and the slider widens it by moving its right anchor.
    auto& fillArea = Element("Fill Area", sliderRt.GetObject(), {0, 0.25f}, {1, 0.75f}, {}, {});
    auto& fill = Element("Fill", fillArea.GetObject(), {0, 0}, {0, 1}, {}, {});
    AddImage(fill, panel, {1, 0.6f, 0.2f, 1}).SetType(ImageType::Sliced);
    auto& handleArea = Element("Handle Area", sliderRt.GetObject(), {0, 0}, {1, 1}, {}, {});
    // The height is added to the area's 60, so the handle is 90 x 90 and the coin stays round.
    auto& handle = Element("Handle", handleArea.GetObject(), {0, 0}, {0, 1}, {}, {90, 30});
    AddImage(handle, coin);
    auto& slider = sliderRt.GetObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // Puts the handle's centre 540 units along the 900.
    slider.SetValueWithoutNotify(0.6f);

    // A progress bar: a horizontally filled image, and a toggle with its mark.
    auto& barBack = Element("Bar", root, {0.5f, 0}, {0.5f, 0}, {-170, 580}, {560, 50});
    AddImage(barBack, nullptr, {0.2f, 0.2f, 0.25f, 1});
    // Inset by 4 units on each side, so the full fill is 552 wide; at 0.7 about 386 of it is
    // drawn.
    auto& bar =
        AddImage(Element("Fill", barBack.GetObject(), {0, 0}, {1, 1}, {}, {-8, -8}), nullptr, {0.3f, 0.85f, 0.4f, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.7f);
    auto& toggleRt = Element("Toggle", root, {0.5f, 0}, {0.5f, 0}, {330, 580}, {90, 90});
    AddImage(toggleRt, panel, {0.95f, 0.95f, 0.95f, 1}).SetType(ImageType::Sliced);
    auto& mark = AddImage(Element("Mark", toggleRt.GetObject(), {0, 0}, {1, 1}, {}, {-30, -30}), gem);
    auto& toggle = toggleRt.GetObject().AddComponent<Toggle>();
    toggle.SetMark(&mark);
    toggle.SetIsOnWithoutNotify(true);

    // An input field with its placeholder, and a grid of faded gems.
    auto& fieldRt = Element("Input", root, {0.5f, 0}, {0.5f, 0}, {0, 460}, {900, 100});
    AddImage(fieldRt, panel).SetType(ImageType::Sliced);
    auto& placeholder = AddText(Element("Placeholder", fieldRt.GetObject(), {0, 0}, {1, 1}, {}, {-40, 0}),
                                "Enter a name...", 40, {0.5f, 0.5f, 0.5f, 1}, TextAlignment::Left);
    // Shares the placeholder's rectangle, 20 units in from either end. It starts empty, the state
    // in which the placeholder is meant to be seen.
    auto& fieldText = AddText(Element("Text", fieldRt.GetObject(), {0, 0}, {1, 1}, {}, {-40, 0}), "", 40,
                              {0.1f, 0.1f, 0.1f, 1}, TextAlignment::Left);
    auto& field = fieldRt.GetObject().AddComponent<InputField>();
    field.SetTextComponent(&fieldText);
    field.SetPlaceholder(&placeholder);

    auto& grid = Element("Grid", root, {0.5f, 0}, {0.5f, 0}, {0, 300}, {900, 120});
    auto& gridLayout = grid.GetObject().AddComponent<GridLayout>();
    // Cells replace the 10 x 10 given to the children: seven of 100 with six gaps of 20 take 820
    // of the 900 units, so they fit on one line.
    gridLayout.SetCellSize({100, 100});
    gridLayout.SetSpacing({20, 20});
    gridLayout.SetChildAlignment(UiAlignment::MiddleCenter);
    // One alpha on the grid's object fades the images under it, so they need no faded colours of
    // their own.
    grid.GetObject().AddComponent<AlphaGroup>().SetAlpha(0.6f);
    // Indices 0, 3 and 6 give coins, the other four gems.
    for (int i = 0; i < 7; ++i) AddImage(Centered("g", grid.GetObject(), {}, {10, 10}), i % 3 ? gem : coin);

    // Lets the layouts settle before the picture is taken.
    pump.Frames(2);
    auto file = TestOutput("widget-gallery.png");
    // A picture left by an earlier run would let the check below pass even if none was written
    // now.
    std::filesystem::remove(file);
    engine.RequestScreenshot(file);
    pump.Frame();
    ASSERT_TRUE(std::filesystem::exists(file)) << file;

    // Spot checks of what the picture must show (540 x 960 screen, canvas scale 0.5).
    EXPECT_TRUE(Near(PixelAt(engine, 2, 2), {0.12f, 0.16f, 0.24f, 1})) << "the camera's background";
    // Canvas positions serve as screen pixels with y upwards, while PixelAt counts y from the top,
    // hence 960 - y: the row 230 units down lies 115 pixels from the top.
    Vec3 plain = row.GetObject().GetChild(0).GetTransform().Position();
    Color coinColour = PixelAt(engine, int(plain.x), int(960 - plain.y) + 2);
    // The coin's fill has a red of 242 / 255, about 0.95, and shows at the centre because the
    // inner circle is an outline.
    EXPECT_GT(coinColour.r, 0.8f) << Describe(coinColour);
    Vec3 grey = row.GetObject().GetChild(2).GetTransform().Position();
    Color greyColour = PixelAt(engine, int(grey.x), int(960 - grey.y) + 2);
    // The coin's fill has no blue, so nearly equal red and blue mean that its colour was taken
    // out.
    EXPECT_NEAR(greyColour.r, greyColour.b, 0.03f) << Describe(greyColour);
}

}  // namespace
