// One frame of the match screen, headless and drawn by the software renderer: the board, the pieces,
// both sides' panels, while the human side's striker waits for its pull.
#include <benchmark/benchmark.h>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"

namespace {

void BM_MatchFrameHeadless(benchmark::State& state) {
    match_bench::MatchRig rig(carrom::GameMode::Classic, eng::Backend::Headless);
    rig.pump.Seconds(3);  // the opening shown, the human side's turn begun
    for (auto _ : state) rig.engine.RunFrame(1.0 / 60);
}

BENCHMARK(BM_MatchFrameHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, {bench::AgainstBudget("match frame / 1.5 ms", "BM_MatchFrameHeadless", 1.5)});
}
