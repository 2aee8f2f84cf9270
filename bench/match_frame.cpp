// The frames of whole matches, headless and drawn by the software renderer: the opening, the turns of
// both sides played by the built-in opponent's choice, the shot frames (the striker's release, in which
// the whole shot is recorded) and the replays, until the match is booked. Each match is played twice
// from the same seed, the renderer keeping unchanged pictures and drawing every frame anew; the two
// must play the same match (the same frames and shots). Reports the median, the 95th percentile and the
// worst frame, and the release frames apart. The bench's hand choosing the human side's shot is not
// timed: in the game that is the player's fingers.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchRatios.h"
#include "bench/MatchRig.h"
#include "engine/render/RenderSystem.h"

namespace {

struct Frames {
    std::vector<double> all;
    std::vector<double> releases;  // the frames in which a shot was recorded
    int shots = 0;
};

Frames PlayMatch(carrom::GameMode mode, uint64_t seed, bool keep) {
    match_bench::MatchRig rig(mode, eng::Backend::Headless, seed, match_bench::Save::Seasoned);
    rig.engine.Service<eng::RenderSystem>().SetKeepUnchangedFrames(keep);
    match_bench::TwoSides sides(rig, mode);
    Frames frames;
    const int maxFrames = 60 * 3600;
    for (int frame = 0; frame < maxFrames && !sides.Booked(); ++frame) {
        int shots = sides.Shots();
        double seconds = sides.Frame();
        frames.all.push_back(seconds);
        if (sides.Shots() != shots) frames.releases.push_back(seconds);
    }
    frames.shots = sides.Shots();
    if (!sides.Booked()) frames.all.clear();
    return frames;
}

void MatchFrames(benchmark::State& state, carrom::GameMode mode) {
    Frames kept, anew;
    uint64_t seed = 3;
    for (auto _ : state) {
        Frames a = PlayMatch(mode, seed, true);
        Frames b = PlayMatch(mode, seed, false);
        ++seed;
        if (a.all.empty() || a.all.size() != b.all.size() || a.shots != b.shots) {
            state.SkipWithError("the two plays of the match were not the same match");
            return;
        }
        for (Frames* into : {&kept, &anew}) {
            const Frames& from = into == &kept ? a : b;
            into->all.insert(into->all.end(), from.all.begin(), from.all.end());
            into->releases.insert(into->releases.end(), from.releases.begin(), from.releases.end());
        }
    }
    bench::ReportPair(state, bench::Median(kept.all), bench::Median(anew.all), -1, "median_");
    bench::ReportPair(state, bench::Percentile(kept.all, 0.95), bench::Percentile(anew.all, 0.95), -1, "p95_");
    bench::ReportPair(state, bench::Percentile(kept.all, 1), bench::Percentile(anew.all, 1), -1, "worst_");
    bench::ReportPair(state, bench::Median(kept.releases), bench::Median(anew.releases), -1, "release_");
    state.counters["frames"] = static_cast<double>(kept.all.size());
    state.counters["shots"] = static_cast<double>(kept.releases.size());
}

void BM_MatchFramesClassic(benchmark::State& state) {
    MatchFrames(state, carrom::GameMode::Classic);
}

void BM_MatchFramesFreestyle(benchmark::State& state) {
    MatchFrames(state, carrom::GameMode::Freestyle);
}

BENCHMARK(BM_MatchFramesClassic)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MatchFramesFreestyle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Ratio> rows;
    for (const char* mode : {"Classic", "Freestyle"}) {
        std::string name = std::string("BM_MatchFrames") + mode;
        std::string label = std::string(mode) + " match frame";
        rows.push_back(bench::PairedBudget(label + " median, kept / anew", name, 1.0, "median_"));
        rows.push_back(bench::PairedBudget(label + " 95th pct, kept / anew", name, 0, "p95_"));
        rows.push_back(bench::PairedBudget(label + " worst, kept / anew", name, 0, "worst_"));
        rows.push_back(bench::PairedBudget(label + " release, kept / anew", name, 3.0, "release_"));
    }
    return bench::Main(argc, argv, rows);
}
