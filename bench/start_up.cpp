// The game's start as the application makes it, headless, on a data folder a first start has already
// filled with its saves: the engine, the project with every service composed and every save read, the
// scenes registered, the main menu loaded and its first frame drawn. Beside it, from the same run and
// in turns, the engine alone started and one empty frame drawn: what the platform costs before the
// game adds anything. Times are this thread's CPU time; the wall-clock time is shown beside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "foundation/game/BootScene.h"
#include "menus/road/RoadScenes.h"

namespace {

eng::EngineOptions Headless(const std::filesystem::path& folder) {
    return match_bench::Options(folder, eng::Backend::Headless, 5);
}

// Up to the end of the main menu's first frame; the frame's own time apart.
void StartGame(const std::filesystem::path& folder, double& firstFrame) {
    eng::Engine engine(Headless(folder));
    carrom::GameProject::Install(engine);
    engine.Service<eng::ProjectContext>().Run();
    carrom::BootScene::Register(engine);
    carrom::RegisterRoadScenes(engine);
    engine.Scenes().LoadSceneImmediate(carrom::MainMenuScene::Name);
    double start = bench::ThreadSeconds();
    engine.RunFrame(1.0 / 60);
    firstFrame = bench::ThreadSeconds() - start;
}

void StartEngine(const std::filesystem::path& folder) {
    eng::Engine engine(Headless(folder));
    engine.RunFrame(1.0 / 60);
}

void BM_StartUp(benchmark::State& state) {
    match_bench::DataFolder game("carrom_start_bench");
    match_bench::DataFolder bare("carrom_start_bench_bare");
    double firstFrame = 0;
    StartGame(game.path, firstFrame);  // the first start writes the saves the others read
    std::vector<double> starts, engines, frames, walls;
    for (auto _ : state) {
        auto wall = std::chrono::steady_clock::now();
        double start = bench::ThreadSeconds();
        StartGame(game.path, firstFrame);
        starts.push_back(bench::ThreadSeconds() - start);
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
        frames.push_back(firstFrame);
        start = bench::ThreadSeconds();
        StartEngine(bare.path);
        engines.push_back(bench::ThreadSeconds() - start);
    }
    bench::ReportPair(state, bench::Median(starts), bench::Median(engines));
    state.counters["wall_ms"] = bench::Median(walls) * 1000;
    state.counters["first_frame_ms"] = bench::Median(frames) * 1000;
}

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, {bench::PairedBudget("start-up to the first frame / engine alone", "BM_StartUp", 120)});
}
