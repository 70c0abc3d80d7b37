#pragma once
// The SDK's start-up component: it starts the SDK and, once the SDK says it is ready, loads the
// scene with build index 1 (the one after the start-up scene). It listens only while enabled.
#include <optional>

#include "engine/core/Behaviour.h"
#include "sdk/state/VestrelCallbacks.h"

namespace Vestrel {

class VestrelUI : public engine::Behaviour {
public:
    static constexpr int kNextSceneBuildIndex = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSdkInitialized();

    std::optional<ListenerId> _listener;
};

}  // namespace Vestrel
