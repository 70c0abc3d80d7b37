// Reading remote level tables from hostile values: 64 KB keys and values parse in time linear in
// their length (the goal is under 1 ms each).
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/remote/BuildingConfigParser.h"

namespace {

using ZorvStudio::RemoteConfigs::IdleRemotePropertyType;
using ZorvStudio::RemoteConfigs::Parser::BuildingConfigParser;

// Times the parser on three inputs of about 64 KB, each built once outside the timed loop: a key
// of underscores, a key of many short words, and a level table whose one member name is huge.
constexpr size_t kSize = 64 * 1024;

void ParseIdOfUnderscores(benchmark::State& state) {
    const BuildingConfigParser parser;
    const std::string key = "building_" + std::string(kSize, '_');
    for (auto _ : state) benchmark::DoNotOptimize(parser.ParseId(key));
}

void ParseIdOfManyWords(benchmark::State& state) {
    const BuildingConfigParser parser;
    // The loop adds 32,764 copies of x_, bringing the key to 65,537 bytes, and the input_capacity
    // suffix comes only after them.
    std::string key = "building_";
    while (key.size() < kSize) key += "x_";
    key += "input_capacity";
    for (auto _ : state) benchmark::DoNotOptimize(parser.ParseId(key));
}

void CreatePropertyOfLongLevelNames(benchmark::State& state) {
    const BuildingConfigParser parser;
    std::string name;
    while (name.size() < kSize) name += "lvl_";
    // The name is 16,384 times lvl_, exactly 65,536 bytes, and the 1 closes the object's single
    // key.
    const engine::Json value(std::string(R"({")") + name + R"(1":{"cost":1}})");
    for (auto _ : state) benchmark::DoNotOptimize(parser.CreateProperty(IdleRemotePropertyType::Buy, value));
}

BENCHMARK(ParseIdOfUnderscores)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseIdOfManyWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(CreatePropertyOfLongLevelNames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
