// One rendered frame of a busy screen, headless: 200 sprites over the whole view and 30 labels, and the
// same with four times the sprites (four layers of them) to show what a sprite costs. Beside them, the
// 200 sprites drawn anew every frame, without the pictures the renderer keeps of quads that stay put.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/BenchRatios.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

const char* const pictures[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30" fill="#f2b200"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="4" y="4" width="56" height="56" rx="12" fill="#3a8"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><polygon points="32,2 62,32 32,62 2,32" fill="#39f"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="28" fill="#e44" stroke="#fff" stroke-width="4"/></svg>)",
};

void RenderFrame(benchmark::State& state) {
    eng::EngineOptions options;
    options.backend = eng::Backend::Headless;
    eng::Engine engine(options);

    auto& cameraObject = eng::SceneObject::Create("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<eng::Camera>().SetOrthographicSize(4.8f);

    std::shared_ptr<eng::Sprite> textures[4];
    for (int i = 0; i < 4; ++i) textures[i] = eng::Sprite::Create(eng::Texture::FromSvg(pictures[i]));
    // 10 columns by 20 rows fill the 5.4 x 9.6 view; a few are turned so quads are not all upright.
    const int sprites = static_cast<int>(state.range(0));
    engine.Service<eng::RenderSystem>().SetKeepRepeatedPictures(state.range(1) != 0);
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

}  // namespace

BENCHMARK(RenderFrame)
    ->Args({200, 1})
    ->Args({800, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return bench::Main(
        argc, argv,
        {bench::AgainstBudget("render frame, 200 sprites / 4 ms", "RenderFrame/200/1", 4.0),
         bench::Against("render frame, 800 sprites / 200 sprites", "RenderFrame/800/1", "RenderFrame/200/1"),
         bench::Against("render frame, 200 sprites, kept / drawn anew", "RenderFrame/200/1", "RenderFrame/200/0")});
}
