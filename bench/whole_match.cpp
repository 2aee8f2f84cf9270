// A whole match of the built-in opponent against itself, without drawing: the match scene as the game
// opens it for a player with matches behind them, the opponent playing its own side and the same
// opponent's choice played on the human side, until the match is booked. Reports the time of a match
// and of a shot (a shot is a recording the table made; a turn that ran out of time is none), classic
// beside freestyle from the same run, the matches of the two modes played in turns.
#include <benchmark/benchmark.h>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"

namespace {

struct Played {
    int shots = 0;
    bool booked = false;
};

Played PlayMatch(carrom::GameMode mode, uint64_t seed) {
    match_bench::MatchRig rig(mode, eng::Backend::None, seed, match_bench::Save::Seasoned);
    match_bench::TwoSides sides(rig, mode);
    const int maxFrames = 60 * 3600;
    for (int frame = 0; frame < maxFrames && !sides.Booked(); ++frame) sides.Frame();
    return {sides.Shots(), sides.Booked()};
}

void BM_WholeMatches(benchmark::State& state) {
    std::vector<double> classicMatch, freestyleMatch, classicShot, freestyleShot;
    double classicShots = 0, freestyleShots = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        for (carrom::GameMode mode : {carrom::GameMode::Classic, carrom::GameMode::Freestyle}) {
            double start = bench::ThreadSeconds();
            Played played = PlayMatch(mode, seed);
            double seconds = bench::ThreadSeconds() - start;
            if (!played.booked || played.shots == 0) {
                state.SkipWithError("a match did not reach its end with shots played");
                return;
            }
            bool classic = mode == carrom::GameMode::Classic;
            (classic ? classicMatch : freestyleMatch).push_back(seconds);
            (classic ? classicShot : freestyleShot).push_back(seconds / played.shots);
            (classic ? classicShots : freestyleShots) += played.shots;
        }
        ++seed;
    }
    const double matches = static_cast<double>(classicMatch.size());
    bench::ReportPair(state, bench::Median(classicMatch), bench::Median(freestyleMatch), -1, "match_");
    bench::ReportPair(state, bench::Median(classicShot), bench::Median(freestyleShot), -1, "shot_");
    state.counters["classic_shots"] = classicShots / matches;
    state.counters["freestyle_shots"] = freestyleShots / matches;
}

BENCHMARK(BM_WholeMatches)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv,
                       {bench::Paired("whole match, classic / freestyle", "BM_WholeMatches", 0, "match_"),
                        bench::Paired("a shot of a match, classic / freestyle", "BM_WholeMatches", 0, "shot_")});
}
