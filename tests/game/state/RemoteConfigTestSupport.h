/*
 * Records what the remote-configuration code asks of its tester panel and supplies a counting
 * splash, so tests can compare the calls made and steer the answers given.
 */
#pragma once
// Pieces shared by the remote-configuration tests: a recording tester panel and a recording splash.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "tests/support/game/FakeReadinessCounter.h"

namespace remote_config_testing {

class RecordingTesterPanel : public engine::Behaviour, public ZorvStudio::RemoteConfigs::IRemoteDebugger {
public:
    // Just the two commands are logged here, in call order; the const queries leave no entry and
    // answer from the fields below.
    std::vector<std::string> calls;
    std::map<std::string, std::string> premiumUsers;
    bool isPremiumUser = false;
    bool excluded = false;

    void SetPremiumUsers(std::map<std::string, std::string> users) override {
        calls.push_back("SetPremiumUsers");
        premiumUsers = std::move(users);
    }
    void CheckIdfa() override { calls.push_back("CheckIdfa"); }
    bool IsPremiumUser() const override { return isPremiumUser; }
    bool isRemoteConfigExcluded() const override { return excluded; }
};

using CountingSplash = game_testing::FakeReadinessCounter;

}  // namespace remote_config_testing
