#pragma once
// Prints each engine figure beside its anchor and their ratio after the normal benchmark table.
//   int main(int argc, char** argv) { return zsbench::RunWithRatios(argc, argv, {{"BM_Ours", "BM_Anchor"}}); }
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zsbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-44s %-36s %8s\n", "engine", "anchor", "ratio");
    for (auto& [ours, anchor] : pairs) {
        auto a = reporter.times.find(ours), b = reporter.times.find(anchor);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        std::printf("%-44s %-36s %8.2f\n", ours.c_str(), anchor.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace zsbench
