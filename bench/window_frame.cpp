// The game in a real window, as a desktop player runs it: an X server of the bench's own (Xvfb), the
// match scene at the portrait 540 x 960 in a window, both sides played by the built-in opponent's choice
// for 2000 frames (shots and replays included). Reports the process's CPU time per frame (every thread
// of the game, not the X server) against the headless frames of the same match in the same run, and the
// process's peak memory: first drawn by SDL's software renderer, then by the renderer the game picks
// when nobody names one. Where no Xvfb can be started the bench says so and is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "engine/core/Platform.h"
#include "tests/support/XvfbDisplay.h"

namespace {

constexpr int FrameCount = 2000;
constexpr double PeakMemoryGoalMegabytes = 110;

// The renderer the last window was drawn by.
std::string choiceName = "?";

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The CPU time per frame of the match played for FrameCount frames on `backend`.
double MatchFrameSeconds(eng::Backend backend) {
    match_bench::MatchRig rig(carrom::GameMode::Classic, backend, 5, match_bench::Save::Seasoned);
    SDL_RendererInfo info;
    if (backend == eng::Backend::Window && SDL_GetRendererInfo(rig.engine.GetPlatform()->Renderer(), &info) == 0)
        choiceName = info.name;
    match_bench::TwoSides sides(rig, carrom::GameMode::Classic);
    double start = ProcessSeconds();
    for (int frame = 0; frame < FrameCount && !sides.Booked(); ++frame) sides.Frame();
    return (ProcessSeconds() - start) / FrameCount;
}

std::unique_ptr<carrom::testing::XvfbDisplay> display;
double softwarePeakMegabytes = 0;
double choicePeakMegabytes = 0;

void BM_WindowMatchFrame(benchmark::State& state) {
    std::vector<double> software, choice, headless;
    for (auto _ : state) {
        // The smaller one first, so each peak is the window's own and not the headless run's.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        software.push_back(MatchFrameSeconds(eng::Backend::Window));
        softwarePeakMegabytes = PeakMegabytes();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        choice.push_back(MatchFrameSeconds(eng::Backend::Window));
        choicePeakMegabytes = PeakMegabytes();
        headless.push_back(MatchFrameSeconds(eng::Backend::Headless));
    }
    bench::ReportPair(state, bench::Median(software), bench::Median(headless), -1, "software_");
    bench::ReportPair(state, bench::Median(choice), bench::Median(headless), -1, "choice_");
}

BENCHMARK(BM_WindowMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const char* softwareLabel = "window frame, software renderer / headless";
    const char* choiceLabel = "window frame, the game's own pick / headless";
    try {
        display = std::make_unique<carrom::testing::XvfbDisplay>(1280, 1280);
    } catch (const std::exception& e) {
        for (const char* label : {softwareLabel, choiceLabel})
            std::printf("| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", label, "skipped", "-", "-", "-", "-");
        std::printf("| skipped: %s\n", e.what());
        return 0;
    }
    int result = bench::Main(argc, argv,
                             {bench::PairedBudget(softwareLabel, "BM_WindowMatchFrame", 6.0, "software_"),
                              bench::PairedBudget(choiceLabel, "BM_WindowMatchFrame", 6.0, "choice_")});
    // The peak memory is not a time, so its rows are printed here in the table's columns.
    auto memoryRow = [](const std::string& label, double megabytes) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.4g MB", megabytes);
        std::printf("| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", label.c_str(), figure, "-", "-", "<= 110 MB",
                    megabytes > 0 && megabytes <= PeakMemoryGoalMegabytes ? "met" : "MISSED");
    };
    memoryRow("window peak memory, software renderer", softwarePeakMegabytes);
    memoryRow("window peak memory, the game's pick (" + choiceName + ")", choicePeakMegabytes);
    display.reset();
    return result;
}
