#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/RenderProbe.h"
#include "tests/engine/ui/UiKit.h"

namespace {

using namespace eng;
using namespace eng::test;

// Counts pixels in a screen box whose colour is near `colour`.
int CountNear(Engine& engine, SDL_Rect box, Color colour) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (Near(PixelAt(engine, x, y), colour, 0.1f)) ++n;
    return n;
}

TEST(TextRendering, LabelsDrawTheirGlyphsInTheirColoursAndKeepTheAtlas) {
    Engine engine(Headless());
    FramePump pump(engine);
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    cam.SetBackgroundColor(Color::Black());
    Canvas& canvas = OverlayCanvas();
    // The left half in white, the right half coloured by a tag.
    auto& left = Element("left", canvas.GetObject(), {0, 0.5f}, {0.5f, 0.5f}, {}, {0, 200});
    auto& right = Element("right", canvas.GetObject(), {0.5f, 0.5f}, {1, 0.5f}, {}, {0, 200});
    Text& white = AddText(left, "MMMM", 120);
    AddText(right, "<color=#00FF00>MMMM</color>", 120);
    pump.Frame();
    SDL_Rect leftBox{0, 430, 270, 100}, rightBox{270, 430, 270, 100};
    EXPECT_GT(CountNear(engine, leftBox, Color::White()), 1000);
    EXPECT_EQ(CountNear(engine, leftBox, {0, 1, 0, 1}), 0);
    EXPECT_GT(CountNear(engine, rightBox, {0, 1, 0, 1}), 1000);

    // Unchanged text is not set or rasterised again: the atlas keeps its version frame after frame.
    FontFace* face = white.GetFont()->Face(60);
    ASSERT_TRUE(face);
    uint64_t version = face->GetGlyph(U'M').atlas->Version();
    pump.Frames(3);
    EXPECT_EQ(face->GetGlyph(U'M').atlas->Version(), version);

    white.SetColor({1, 0, 0, 1});
    pump.Frame();
    EXPECT_GT(CountNear(engine, leftBox, {1, 0, 0, 1}), 1000) << "a new colour needs no new glyphs";
    EXPECT_EQ(face->GetGlyph(U'M').atlas->Version(), version);
}

TEST(TextRendering, ColouredGlyphsKeptAsTintedCopiesDrawWhatModulatingThemDrewAndFollowChanges) {
    Engine engine(Headless());
    FramePump pump(engine);
    auto& cam = SceneObject::Create("camera").AddComponent<Camera>();
    cam.SetBackgroundColor(Color::Black());
    Canvas& canvas = OverlayCanvas();
    auto& top = Element("top", canvas.GetObject(), {0, 0.5f}, {1, 0.5f}, {0, 100}, {0, 200});
    auto& bottom = Element("bottom", canvas.GetObject(), {0, 0.5f}, {1, 0.5f}, {0, -100}, {0, 200});
    Text& tagged = AddText(top, "Ab <color=#FFD54A>gold</color> x2", 60);
    Text& faded = AddText(bottom, "MMMM", 60, {0.3f, 0.6f, 1, 0.7f});
    auto& system = engine.Service<RenderSystem>();
    // What modulating the atlas gives, against the same frame with the tinted copies kept.
    auto modulated = [&] {
        system.SetKeepRepeatedPictures(false);
        pump.Frame();
        std::vector<uint8_t> pixels = FramePixels(engine);
        EXPECT_EQ(system.LastFrameStats().tintedCopies, 0);
        system.SetKeepRepeatedPictures(true);
        return pixels;
    };
    auto kept = [&](const char* what) {
        const std::vector<uint8_t> reference = modulated();
        pump.Frame();  // a tint seen once is modulated; the next frame copies
        pump.Frame();
        EXPECT_EQ(system.LastFrameStats().tintedCopies, 8) << what;
        // The tint multiplied in rounds once, and the unmodulated blend (of the screen's own format)
        // divides by 256 where the modulated one divides by 255. That blend also leaves the screen's
        // alpha a step short of opaque where glyph edges overlap, as it did for white glyphs; the
        // screen's alpha is not seen.
        EXPECT_LE(LargestDifference(FramePixels(engine), reference, false), 3) << what;
    };
    kept("first drawn");
    SDL_Rect bottomBox{0, 530, 540, 100};
    EXPECT_GT(CountNear(engine, bottomBox, {0.3f * 0.7f, 0.6f * 0.7f, 0.7f, 1}), 200);

    // A new colour, new characters (more glyphs in the atlas) and a new size each show at once, and
    // then kept as they are.
    faded.SetColor({1, 0.2f, 0.2f, 1});
    pump.Frame();
    EXPECT_GT(CountNear(engine, bottomBox, {1, 0.2f, 0.2f, 1}), 200);
    kept("recoloured");
    tagged.SetText("Zq <color=#FFD54A>WXYZ</color> x3");
    faded.SetText("WWWW");
    kept("new characters");
    tagged.SetFontSize(48);
    kept("new size");
}

TEST(TextRendering, CardTurnedAboutYNarrowsAndStillTakesTaps) {
    Engine engine(Headless());
    FramePump pump(engine);
    Canvas& canvas = OverlayCanvas();  // no camera: a screen canvas is drawn all the same
    auto& card = Centered("card", canvas.GetObject(), {}, {400, 400});  // 200 px on screen
    AddImage(card, nullptr, {1, 1, 1, 1});
    int clicks = 0;
    card.GetObject().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    card.GetTransform().SetLocalEulerAngles({0, 60, 0});  // cos 60 = 0.5: half as wide
    pump.Frame();
    EXPECT_TRUE(Near(PixelAt(engine, 270 + 45, 480), Color::White()));
    EXPECT_TRUE(Near(PixelAt(engine, 270 + 55, 480), Color::Black()));
    auto& router = engine.Service<PointerRouter>();
    router.InjectClick({270 + 45, 480});
    router.InjectClick({270 + 55, 480});
    EXPECT_EQ(clicks, 1);
}

// A huge text sets only as many characters as a label can show, however it arrives, and its first
// ones are still drawn.
TEST(TextRendering, AHugeTextSetsOnlyTheCharactersALabelCanShow) {
    Engine engine(Headless());
    FramePump pump(engine);
    Canvas& canvas = OverlayCanvas();
    auto& box = Element("box", canvas.GetObject(), {0, 0.5f}, {1, 0.5f}, {}, {0, 200});
    Text& label = AddText(box, "", 40);
    for (bool plain : {false, true}) {
        std::string huge(1'000'000, 'M');
        if (plain)
            label.SetPlainText(huge);
        else
            label.SetText(huge);
        pump.Frame();
        EXPECT_LE(label.Layout().Glyphs().size(), Text::MaxShownCharacters) << (plain ? "plain" : "rich");
        EXPECT_GT(label.Layout().Glyphs().size(), 1000u);
    }
}

}  // namespace
