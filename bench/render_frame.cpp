// One rendered frame, headless, of the game's own screens: the main menu as it opens, the shop tab, and
// a match in progress (the opening played, the human side's turn begun), each beside the same frames
// drawn anew every time (the renderer told not to keep a picture that did not change). Every turn of
// the pairing checks that the kept picture is the one drawing the same calls anew gives. Beside them
// a synthetic busy screen: 200 sprites over the whole view and 30 labels, and four times the sprites.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/road/RoadScenes.h"

namespace {

// What is on the screen now, as a hash of its pixels.
uint64_t PictureHash(eng::Engine& engine) {
    SDL_Renderer* renderer = engine.GetPlatform()->Renderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t p : pixels) hash = (hash ^ p) * 1099511628211ull;
    return hash;
}

// Blocks of frames with the picture kept (or redrawn only where it changed) and drawn anew in turns;
// the medians of the blocks' times a frame. After each block the calls of the last frame are drawn
// once more, whole, and must give the pixels the frame left, or the two did not draw the same thing.
void PairFrames(benchmark::State& state, eng::Engine& engine) {
    auto& render = engine.Service<eng::RenderSystem>();
    constexpr int Block = 30;
    std::vector<double> kept, anew;
    for (auto _ : state) {
        for (bool keep : {true, false}) {
            render.SetKeepUnchangedFrames(keep);
            double start = bench::ThreadSeconds();
            for (int i = 0; i < Block; ++i) engine.RunFrame(1.0 / 60);
            (keep ? kept : anew).push_back((bench::ThreadSeconds() - start) / Block);
            uint64_t left = PictureHash(engine);
            render.RedrawLastFrame();
            if (PictureHash(engine) != left) {
                state.SkipWithError("the kept picture is not what drawing anew gives");
                return;
            }
        }
    }
    render.SetKeepUnchangedFrames(true);
    bench::ReportPair(state, bench::Median(kept), bench::Median(anew));
    state.counters["drawCalls"] = render.LastFrameStats().drawCalls;
}

struct Menu {
    Menu() : folder("carrom_render_bench"), engine(match_bench::Options(folder.path, eng::Backend::Headless, 5)) {
        engine.Service<eng::AssetCatalog>().SetRoot(eng::AssetCatalog::DefaultRoot());
        carrom::GameProject::Install(engine, eng::AssetCatalog::DefaultRoot() / "config");
        engine.Service<eng::ProjectContext>().Run();
        carrom::RegisterRoadScenes(engine);
        engine.Scenes().LoadSceneImmediate(carrom::MainMenuScene::Name);
        Frames(120);  // the opening's tweens and notices settled
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0 / 60);
    }
    eng::SceneObject* Find(const std::string& name, eng::SceneObject* under = nullptr) {
        if (under) return under->FindChild(name);
        for (const auto& object : engine.Scenes().ActiveScene().RootObjects())
            if (auto* found = object->Name() == name ? object.get() : object->FindChild(name)) return found;
        return nullptr;
    }
    match_bench::DataFolder folder;
    eng::Engine engine;
};

void BM_MainMenuFrame(benchmark::State& state) {
    Menu menu;
    PairFrames(state, menu.engine);
}

void BM_ShopFrame(benchmark::State& state) {
    Menu menu;
    eng::SceneObject* bar = menu.Find("TabBar");
    eng::SceneObject* shop = bar ? menu.Find("Shop", bar) : nullptr;
    auto* button = shop ? shop->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        state.SkipWithError("the main menu has no shop tab");
        return;
    }
    button->OnClick().Invoke();
    menu.Frames(120);
    PairFrames(state, menu.engine);
}

void BM_MatchInProgressFrame(benchmark::State& state) {
    match_bench::MatchRig rig(carrom::GameMode::Classic, eng::Backend::Headless);
    rig.pump.Seconds(3);
    PairFrames(state, rig.engine);
}

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MatchInProgressFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

const char* const pictures[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#f2b200"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="4" y="4" width="56" height="56" rx="12" fill="#3a8"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><polygon points="32,2 62,32 32,62 2,32" fill="#39f"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="28" fill="#e44" stroke="#fff" stroke-width="4"/></svg>)",
};

// The synthetic screen, every frame drawn anew (nothing on it moves, so a kept picture would measure
// nothing but the walk): what the drawing itself costs.
void RenderFrame(benchmark::State& state) {
    eng::EngineOptions options;
    options.backend = eng::Backend::Headless;
    eng::Engine engine(options);
    engine.Service<eng::RenderSystem>().SetKeepUnchangedFrames(false);

    auto& cameraObject = eng::SceneObject::Create("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<eng::Camera>().SetOrthographicSize(4.8f);

    std::shared_ptr<eng::Sprite> textures[4];
    for (int i = 0; i < 4; ++i) textures[i] = eng::Sprite::Create(eng::Texture::FromSvg(pictures[i]));
    // 10 columns by 20 rows fill the 5.4 x 9.6 view; a few are turned so quads are not all upright.
    const int sprites = static_cast<int>(state.range(0));
    for (int n = 0; n < sprites; ++n) {
        const int i = n % 200;
        auto& o = eng::SceneObject::Create("sprite");
        o.GetTransform().SetPosition({-2.43f + float(i % 10) * 0.54f, -4.56f + float(i / 10) * 0.48f, 0});
        if (i % 7 == 0) o.GetTransform().SetLocalEulerAngles({0, 0, float(i)});
        auto& r = o.AddComponent<eng::SpriteRenderer>();
        r.SetSprite(textures[(i / 10) % 4]);  // rows of one texture batch together
        r.SetSize({0.5f, 0.5f});
    }

    auto& canvasObject = eng::SceneObject::Create("canvas");
    canvasObject.AddComponent<eng::Canvas>();
    for (int i = 0; i < 30; ++i) {
        auto& o = eng::SceneObject::Create("label", &canvasObject);
        auto& rt = eng::RectTransform::Of(o);
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-40, 60});
        rt.SetAnchoredPosition({0, -20 - float(i) * 63});
        auto& text = o.AddComponent<eng::Text>();
        text.SetFontSize(44);
        text.SetText("Label " + std::to_string(i) + ": 1234 coins, <color=#FFD54A>bonus</color> x2");
    }

    engine.RunFrame(1.0 / 60);  // rasterises glyphs and makes the device textures once
    engine.RunFrame(1.0 / 60);  // and keeps the pictures of what stayed put
    if (const char* shot = std::getenv("CARROM_BENCH_SHOT")) {
        engine.RequestScreenshot(std::string(shot) + std::to_string(sprites) + ".png");
        engine.RunFrame(1.0 / 60);
    }
    for (auto _ : state) engine.RunFrame(1.0 / 60);

    auto stats = engine.Service<eng::RenderSystem>().LastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}

BENCHMARK(RenderFrame)->Args({200})->Args({800})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(
        argc, argv,
        {bench::PairedBudget("main menu frame, kept / drawn anew", "BM_MainMenuFrame", 0.5),
         bench::PairedBudget("shop frame, kept / drawn anew", "BM_ShopFrame", 0.5),
         bench::PairedBudget("match in progress frame, kept / drawn anew", "BM_MatchInProgressFrame", 1.0),
         bench::AgainstBudget("synthetic 200 sprites drawn / 4 ms", "RenderFrame/200", 4.0),
         bench::Against("synthetic 800 sprites / 200 sprites", "RenderFrame/800", "RenderFrame/200")});
}
