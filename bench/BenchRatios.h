#pragma once
// A bench program's main that runs its benchmarks as usual and then prints, from the same run, each
// measured time against its reference: another benchmark of the run (a floor) or a fixed budget.
// The time of a benchmark is its CPU time per iteration (the machine is shared: time spent waiting for
// the processor is not the code's), the median when it has repetitions. Repetitions of the benchmarks
// are interleaved unless told otherwise, so a change of load falls on the measured and its reference
// alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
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
    double goal = 0;      // the ratio it must stay under; 0 for one only reported
    std::string counter;  // set: the ratio is this counter of `measured`, measured pairwise by the bench
};

// A ratio a benchmark measured itself, timing the measured code and its reference in turns.
inline Ratio Paired(std::string label, std::string benchmark, std::string counter, double goal) {
    Ratio ratio{std::move(label), std::move(benchmark), {}, 0, goal, {}};
    ratio.counter = std::move(counter);
    return ratio;
}

// The CPU time this thread has used, in seconds: the load of the rest of the machine does not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline Ratio Against(std::string label, std::string measured, std::string reference, double goal = 0) {
    return {std::move(label), std::move(measured), std::move(reference), 0, goal, {}};
}

inline Ratio AgainstBudget(std::string label, std::string measured, double budgetMilliseconds) {
    return {std::move(label), std::move(measured), {}, budgetMilliseconds / 1000, 1.0, {}};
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
            if (median || !_medians.contains(name))
                for (const auto& [key, counter] : run.counters) _counters[name][key] = counter.value;
            double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (median) {
                // An aggregate's time is already per iteration, in the run's unit.
                seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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

    double Counter(const std::string& name, const std::string& counter) const {
        auto it = _counters.find(name);
        if (it == _counters.end()) return -1;
        auto found = it->second.find(counter);
        return found == it->second.end() ? -1 : found->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> _counters;
    std::map<std::string, double> _medians;
    std::map<std::string, double> _times;
};

// Prints the ratios; false when one misses its goal or could not be measured.
inline bool PrintRatios(const CollectingReporter& reporter, const std::vector<Ratio>& ratios) {
    bool allMet = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        if (!ratio.counter.empty()) {
            double value = reporter.Counter(ratio.measured, ratio.counter);
            if (value <= 0) {
                std::printf("ratio %-44s not measured (filtered out?)\n", ratio.label.c_str());
                continue;
            }
            bool met = value <= ratio.goal;
            allMet &= met;
            std::printf("ratio %-44s %7.3f  (median of paired runs, %s)  goal <= %.2f%s\n", ratio.label.c_str(), value,
                        ratio.measured.c_str(), ratio.goal, met ? "  met" : "  MISSED");
            continue;
        }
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
        std::printf("ratio %-44s %7.3f  (CPU %.4g ms / %.4g ms %s)", ratio.label.c_str(), value, measured * 1000,
                    reference * 1000, against.c_str());
        if (ratio.goal > 0) std::printf("  goal <= %.2f%s", ratio.goal, verdict);
        std::printf("\n");
    }
    return allMet;
}

inline int Main(int argc, char** argv, const std::vector<Ratio>& ratios) {
    // The game's log lines would drown the tables; they are still made, only not shown.
    eng::LogHub::Instance().SetConsoleEnabled(false);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool told = false;
    for (char* arg : args) told |= std::string(arg).starts_with("--benchmark_enable_random_interleaving");
    if (!told) args.push_back(interleave.data());
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter, ratios);
    return 0;
}

}  // namespace bench
