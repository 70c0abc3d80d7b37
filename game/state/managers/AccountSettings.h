#pragma once
// The account keys of the outside services: the mediation SDK key, the rewarded ad unit ids, the
// attribution app token, the 24 attribution progress-event tokens and the maker back-end's app id,
// secret and address, and the attribution milestones' tokens by the names content gives them. They are never built in:
// they come from account.json under the persistent data path, read once per engine on first use,
//
//   {"mediation": {"sdkKey": "...", "rewardedAdUnitIds": ["..."]},
//    "attribution": {"appToken": "...", "progressEventTokens": ["......", ...],
//                    "milestones": {"rewarded_1": "......", ...}},
//    "vestrel": {"appId": "...", "appSecret": "...", "baseAddress": "https://.../v2"},
//    "tester": {"codeSecret": "..."}}
//
// A missing or unreadable file (or member) leaves the values empty: the advertisements do not
// start, the progress events and the back-end's events are not sent. The values are never logged.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/storage/Json.h"

namespace engine {
class Engine;
}

namespace Game::Scripts::Managers {

class AccountSettings : public engine::Subsystem {
public:
    static constexpr const char* kFileName = "account.json";
    static constexpr int kProgressEventCount = 24;

    explicit AccountSettings(engine::Engine& engine);

    std::string mediationSdkKey;
    std::vector<std::string> rewardedAdUnitIds;
    std::vector<std::string> progressEventTokens;
    std::map<std::string, std::string> milestoneTokens;  // milestone name -> event token
    std::string attributionAppToken;
    struct Vestrel {
        std::string appId;
        std::string appSecret;
        std::string baseAddress;
    } vestrel;
    // The key of the testers' hourly access code; empty: no code is accepted.
    std::string testerCodeSecret;

    // The current engine's settings (read on first use); needs a running engine.
    static AccountSettings& Current();

    // "" when unset.
    std::string RewardedAdUnitId() const;
    std::string ProgressEventToken(int type) const;
    std::string MilestoneToken(const std::string& name) const;

    // Reads a document over the current values (tests, and the file at creation). False when a
    // member has the wrong shape; the other members still apply.
    bool Apply(const engine::Json& document);

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    void LoadFile(const std::string& persistentDataPath);
};

}  // namespace Game::Scripts::Managers
