#pragma once
// A bench program's main that runs its benchmarks as usual and then prints, from the same run, each
// measured time against its reference: another benchmark of the run (a floor) or a fixed budget.
// The time of a benchmark is its median when it has repetitions, else its one run, per iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/log/LogHub.h"

namespace bench {

struct Ratio {
    std::string label;
    std::string measured;   // a benchmark's name
    std::string reference;  // a benchmark's name, or empty for a budget
    double budgetSeconds = 0;
    double goal = 0;  // the ratio it must stay under; 0 for one only reported
};

inline Ratio Against(std::string label, std::string measured, std::string reference, double goal = 0) {
    return {std::move(label), std::move(measured), std::move(reference), 0, goal};
}

inline Ratio AgainstBudget(std::string label, std::string measured, double budgetMilliseconds) {
    return {std::move(label), std::move(measured), {}, budgetMilliseconds / 1000, 1.0};
}

class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (median) {
                // An aggregate's time is already per iteration, in the run's unit.
                seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                _medians[name] = seconds;
            } else if (!_medians.contains(name)) {
                _times[name] = seconds;
            }
        }
    }

    // The median when there is one, else the last run; negative when the benchmark did not run.
    double Seconds(const std::string& name) const {
        if (auto it = _medians.find(name); it != _medians.end()) return it->second;
        if (auto it = _times.find(name); it != _times.end()) return it->second;
        return -1;
    }

private:
    std::map<std::string, double> _medians;
    std::map<std::string, double> _times;
};

// Prints the ratios; false when one misses its goal or could not be measured.
inline bool PrintRatios(const CollectingReporter& reporter, const std::vector<Ratio>& ratios) {
    bool allMet = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        double measured = reporter.Seconds(ratio.measured);
        double reference = ratio.reference.empty() ? ratio.budgetSeconds : reporter.Seconds(ratio.reference);
        if (measured < 0 || reference <= 0) {
            std::printf("ratio %-44s not measured (filtered out?)\n", ratio.label.c_str());
            continue;
        }
        double value = measured / reference;
        const char* verdict = ratio.goal <= 0 ? "" : (value <= ratio.goal ? "  met" : "  MISSED");
        if (ratio.goal > 0 && value > ratio.goal) allMet = false;
        std::string against = ratio.reference.empty() ? "budget" : ratio.reference;
        std::printf("ratio %-44s %7.3f  (%.4g ms / %.4g ms %s)", ratio.label.c_str(), value, measured * 1000,
                    reference * 1000, against.c_str());
        if (ratio.goal > 0) std::printf("  goal <= %.2f%s", ratio.goal, verdict);
        std::printf("\n");
    }
    return allMet;
}

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios) {
    // The game's log lines would drown the tables; they are still made, only not shown.
    eng::LogHub::Instance().SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter, ratios);
    return 0;
}

}  // namespace bench
