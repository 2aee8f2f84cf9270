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

// One row of the bench's table: a figure beside its reference from the same run, their ratio, and the
// goal it is held to (a ratio, or a time in milliseconds for the figure itself; neither for a row that
// is only reported).
struct Ratio {
    std::string label;
    std::string measured;   // a benchmark's name
    std::string reference;  // a benchmark's name, or empty for a budget or a pair
    double budgetSeconds = 0;
    double goal = 0;      // the ratio it must stay under; 0 for none
    bool paired = false;  // the figure, the reference and the ratio are counters the benchmark measured in turns
    std::string pair;     // the pair's name among the benchmark's counters, for one that measures several
};

// A ratio a benchmark measured itself, timing the measured code and its reference in turns.
inline Ratio Paired(std::string label, std::string benchmark, double goal, std::string pair = {}) {
    return {std::move(label), std::move(benchmark), {}, 0, goal, true, std::move(pair)};
}

// The same, with the goal a time for the figure.
inline Ratio PairedBudget(std::string label, std::string benchmark, double budgetMilliseconds, std::string pair = {}) {
    return {std::move(label), std::move(benchmark), {}, budgetMilliseconds / 1000, 0, true, std::move(pair)};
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

// The value below which `share` of the values lie (0.95 for the 95th percentile), and the worst.
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

// What a paired benchmark hands its table row: the figure's and the reference's times (seconds) and
// their ratio, by default the one of the two medians.
inline void ReportPair(benchmark::State& state, double figure, double reference, double ratio = -1,
                       const std::string& pair = {}) {
    state.counters[pair + "figure_ms"] = figure * 1000;
    state.counters[pair + "reference_ms"] = reference * 1000;
    state.counters[pair + "ratio"] = ratio >= 0 ? ratio : (reference > 0 ? figure / reference : 0);
}

inline Ratio Against(std::string label, std::string measured, std::string reference, double goal = 0) {
    return {std::move(label), std::move(measured), std::move(reference), 0, goal, false, {}};
}

inline Ratio AgainstBudget(std::string label, std::string measured, double budgetMilliseconds) {
    return {std::move(label), std::move(measured), {}, budgetMilliseconds / 1000, 0, false, {}};
}

class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) _errors.push_back(run.benchmark_name() + ": " + run.error_message);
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

    // The benchmarks that stopped with an error: a measured code and its reference that did not do the
    // same work, or a run that could not be made.
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    std::map<std::string, std::map<std::string, double>> _counters;
    std::map<std::string, double> _medians;
    std::map<std::string, double> _times;
    std::vector<std::string> _errors;
};

inline std::string LoadAverage() {
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (!file) return "unknown";
    char text[64] = {};
    if (!std::fgets(text, sizeof text, file)) text[0] = 0;
    std::fclose(file);
    std::string load(text);
    size_t cut = 0;
    for (int fields = 0; cut < load.size() && fields < 3; ++cut) fields += load[cut] == ' ';
    return load.substr(0, cut ? cut - 1 : 0);
}

// Prints the table; its rows start with "| " so that a run of every bench can gather them into one.
inline void PrintRatios(const CollectingReporter& reporter, const std::vector<Ratio>& ratios) {
    auto ms = [](double seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g ms", seconds * 1000);
        return std::string(text);
    };
    std::printf("\n| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", "bench", "figure", "reference", "ratio", "goal",
                "met");
    for (const Ratio& ratio : ratios) {
        double figure = -1, reference = -1, value = -1;
        std::string referenceText = "-";
        if (ratio.paired) {
            figure = reporter.Counter(ratio.measured, ratio.pair + "figure_ms") / 1000;
            reference = reporter.Counter(ratio.measured, ratio.pair + "reference_ms") / 1000;
            value = reporter.Counter(ratio.measured, ratio.pair + "ratio");
            if (reference > 0) referenceText = ms(reference);
        } else {
            figure = reporter.Seconds(ratio.measured);
            if (!ratio.reference.empty()) {
                reference = reporter.Seconds(ratio.reference);
                if (reference > 0) {
                    value = figure / reference;
                    referenceText = ms(reference);
                }
            }
        }
        if (figure < 0 || (!ratio.reference.empty() && reference <= 0)) {
            std::printf("| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", ratio.label.c_str(), "not run", "-", "-",
                        "-", "-");
            continue;
        }
        std::string goal = "-";
        std::string met = "-";
        char text[32];
        if (ratio.budgetSeconds > 0) {
            std::snprintf(text, sizeof text, "<= %.3g ms", ratio.budgetSeconds * 1000);
            goal = text;
            met = figure <= ratio.budgetSeconds ? "met" : "MISSED";
        } else if (ratio.goal > 0) {
            std::snprintf(text, sizeof text, "ratio <= %.2f", ratio.goal);
            goal = text;
            met = value >= 0 && value <= ratio.goal ? "met" : "MISSED";
        }
        std::string valueText = "-";
        if (value >= 0) {
            std::snprintf(text, sizeof text, "%.3f", value);
            valueText = text;
        }
        std::printf("| %-48s | %12s | %12s | %7s | %-12s | %-6s |\n", ratio.label.c_str(), ms(figure).c_str(),
                    referenceText.c_str(), valueText.c_str(), goal.c_str(), met.c_str());
    }
    for (const std::string& error : reporter.Errors()) std::printf("| FAILED %s\n", error.c_str());
}

// Runs the benchmarks and prints the table. The run fails when a benchmark stopped with an error, such
// as a measured code and its reference that did not do the same work.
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
    std::string loadBefore = LoadAverage();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nload average (1, 5, 15 min) before: %s, after: %s\n", loadBefore.c_str(), LoadAverage().c_str());
    PrintRatios(reporter, ratios);
    return reporter.Errors().empty() ? 0 : 1;
}

}  // namespace bench
