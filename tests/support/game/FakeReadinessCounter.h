#pragma once
// The splash's readiness counter for tests: counts the reports and, given a journal, writes a
// line for each (`line` says what, so a test can note the state at the report).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/state/IReadinessCounter.h"

namespace game_testing {

class FakeReadinessCounter : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IReadinessCounter {
public:
    int reports = 0;
    std::vector<std::string>* journal = nullptr;
    std::function<std::string()> line = [] { return std::string("report"); };

    void IncreaseCounterAndTryLoad() override {
        ++reports;
        if (journal) journal->push_back(line());
    }
    void ReportReady(std::string_view) override { IncreaseCounterAndTryLoad(); }
};

}  // namespace game_testing
