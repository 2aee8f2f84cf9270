// The game in a real window, as a desktop player runs it: an X server of the bench's own (Xvfb), the
// match scene at the portrait 540 x 960 in a window, both sides played by the built-in opponent's choice
// for 2000 frames (shots and replays included). Reports the process's CPU time per frame (every thread
// of the game, not the X server) against the headless frames of the same match in the same run, and the
// process's peak memory. Where no Xvfb can be started the bench says so and is skipped.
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
#include "tests/support/XvfbDisplay.h"

namespace {

constexpr int FrameCount = 2000;
constexpr double PeakMemoryGoalMegabytes = 110;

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
    match_bench::TwoSides sides(rig, carrom::GameMode::Classic);
    double start = ProcessSeconds();
    for (int frame = 0; frame < FrameCount && !sides.Booked(); ++frame) sides.Frame();
    return (ProcessSeconds() - start) / FrameCount;
}

std::unique_ptr<carrom::testing::XvfbDisplay> display;
double peakMegabytes = 0;

void BM_WindowMatchFrame(benchmark::State& state) {
    std::vector<double> window, headless;
    for (auto _ : state) {
        // The window first, so the peak memory is the window's own and not the headless run's.
        window.push_back(MatchFrameSeconds(eng::Backend::Window));
        peakMegabytes = PeakMegabytes();
        headless.push_back(MatchFrameSeconds(eng::Backend::Headless));
    }
    bench::ReportPair(state, bench::Median(window), bench::Median(headless));
    state.counters["peak_MB"] = peakMegabytes;
}

BENCHMARK(BM_WindowMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    const char* label = "window match frame (Xvfb 540x960) / headless";
    try {
        display = std::make_unique<carrom::testing::XvfbDisplay>(1280, 1280);
    } catch (const std::exception& e) {
        std::printf("\n| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", label, "skipped", "-", "-", "-", "-");
        std::printf("| skipped: %s\n", e.what());
        return 0;
    }
    int result = bench::Main(argc, argv, {bench::PairedBudget(label, "BM_WindowMatchFrame", 6.0)});
    // The peak memory is not a time, so its row is printed here in the table's columns.
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.4g MB", peakMegabytes);
    std::printf("| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", "window match peak memory", figure, "-", "-",
                "<= 110 MB", peakMegabytes > 0 && peakMegabytes <= PeakMemoryGoalMegabytes ? "met" : "MISSED");
    display.reset();
    return result;
}
