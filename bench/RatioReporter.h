#pragma once
// Prints each engine figure beside its anchor and the ratio of their CPU-time medians after the
// normal table (CPU time, so a core shared with other work does not count its waits against us).
//   int main(int argc, char** argv) { return zsbench::RunWithRatios(argc, argv, {{"BM_Ours", "BM_Anchor"}}); }
// By default every benchmark runs 10 times in random interleaving, so both sides of a pair see the
// same machine; flags given on the command line come later and win.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zsbench {

// Keys on the run's own name (function and arguments, without the repetition or aggregate suffix)
// and keeps the CPU-time median: the reported median aggregate when there is one, else the median
// of the repetitions seen.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string key = KeyOf(r);
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medians[key] = r.GetAdjustedCPUTime();
            } else {
                samples[key].push_back(r.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median CPU time of a benchmark, or a negative value when it did not run.
    double Median(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end()) return m->second;
        auto s = samples.find(name);
        if (s == samples.end() || s->second.empty()) return -1.0;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    }

    static std::string KeyOf(const Run& r) {
        std::string key = r.run_name.function_name;
        if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
        return key;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> samples;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=10";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, interleaving, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %-36s %8s\n", "engine (CPU-time median)", "anchor (CPU-time median)", "ratio");
    for (auto& [ours, anchor] : pairs) {
        const double a = reporter.Median(ours), b = reporter.Median(anchor);
        if (a < 0 || b <= 0) continue;
        std::printf("%-44s %-36s %8.2f\n", ours.c_str(), anchor.c_str(), a / b);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace zsbench
