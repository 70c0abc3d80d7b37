#pragma once
// The current remote settings, one record per engine (defaults until remote values arrive), and
// Initialize, which rebuilds the record from fetched values and tells the wallet.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/storage/Json.h"
#include "game/state/remote/NotificationMessage.h"
#include "game/state/remote/RemoteConfig.h"

namespace engine {
class Engine;
}

namespace ZorvStudio::RemoteConfigs {

class RemoteConfigData : public engine::Subsystem {
public:
    explicit RemoteConfigData(engine::Engine&) {}

    // The current engine's record; needs a running engine.
    static RemoteConfig& Configs();
    // Replaces the record; the readiness flag stays as it is.
    static void SetConfigs(RemoteConfig configs);

    // Set once by the fetch when the values are final.
    static bool isReady();
    static void SetReady();

    // Rebuilds the record from remotes (key -> text), or from localJson (the defaults file) on a
    // tester device that excludes remote values; the level tables always come from remotes.
    // A value that does not read drops the whole set: the record stays and the wallet is not told.
    static void Initialize(const RemoteValues& remotes, const engine::Json& localJson);
    // The tester answer comes after Initialize: once it makes the device a tester that excludes
    // remote values, the record is read again from the defaults file. Nothing before Initialize.
    static void ReadAgainForTester();

    // The support address the record starts with (a setting; empty when unset).
    static void SetContactUsMailDefault(std::string mail);
    // The reminder used when remote configuration names none.
    static const NotificationMessage& defaultNotificationMessage();

    // Raised once when the values are final (FirebaseManager::OnRemoteConfigReady).
    static engine::Event<>& ReadyEvent();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    static RemoteConfig Defaults();
    static void TellPremiumUsers(const RemoteValues& remotes);
    static void Apply(const RemoteValues& remotes, const engine::Json& localJson);

    RemoteConfig _configs;
    std::string _contactUsMailDefault;
    engine::Event<> _ready;
    // The last Initialize's inputs, for ReadAgainForTester.
    bool _initialized = false;
    RemoteValues _lastRemotes;
    engine::Json _lastLocal;
};

}  // namespace ZorvStudio::RemoteConfigs
