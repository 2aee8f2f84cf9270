// The built-in opponent choosing its shot on the opening board, which offers it the most options: the
// classic rules (its nine pieces and the queen) and the freestyle rules (all nineteen). The whole
// choice runs in one frame, so it is set against a budget of a frame's small share.
#include <benchmark/benchmark.h>

#include "bench/BenchRatios.h"
#include "tests/match/opponent/OpponentTestKit.h"

namespace {

using opponent_test::OpponentRig;

void Choose(benchmark::State& state, carrom::GameMode mode) {
    OpponentRig rig(7);
    rig.Arrange(
        table_test::LoadConfig<carrom::ArrangementsConfig>("assets/config/Arrangements.json").arrangements.at(0).pucks);
    rig.Start(carrom::PuckType::White, mode);
    size_t options = rig.ai->GetShotOptions().size();
    for (auto _ : state) {
        std::optional<carrom::ShotOption> shot = rig.ai->GenerateShot();
        benchmark::DoNotOptimize(shot);
    }
    state.counters["options"] = static_cast<double>(options);
    state.counters["targets"] = static_cast<double>(rig.ai->GetPucksForShot().size());
}

void BM_OpponentChoiceClassic(benchmark::State& state) {
    Choose(state, carrom::GameMode::Classic);
}

void BM_OpponentChoiceFreestyle(benchmark::State& state) {
    Choose(state, carrom::GameMode::Freestyle);
}

BENCHMARK(BM_OpponentChoiceClassic)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpponentChoiceFreestyle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv,
                       {bench::AgainstBudget("opponent choice, classic / 0.5 ms", "BM_OpponentChoiceClassic", 0.5),
                        bench::AgainstBudget("opponent choice, freestyle / 1 ms", "BM_OpponentChoiceFreestyle", 1.0)});
}
