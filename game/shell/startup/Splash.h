#pragma once
// The first scene's splash: fills the start-up bar, starts the maker SDK, starts the attribution
// service once that SDK is ready, and counts the readiness reports of the first scene's managers.
// When the count reaches the target exactly, the scene loader loads the default scenes; reports
// past the target count but start nothing. Nothing times out: a missing report keeps the game here.
//
// Without the SDK's start wired (VestrelSdkSeam::initialize unset) the splash counts its own report
// at start. After 10 s of real time without release it warns once, naming the reporters of
// `expectedReporters` not yet heard.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "game/state/IReadinessCounter.h"

namespace Game::Scripts {

class Splash : public engine::MonoBehaviour, public ZorvStudio::ArcadeIdleSystem::IReadinessCounter {
public:
    static constexpr std::string_view kReporterName = "Splash";
    static constexpr float kWaitWarningSeconds = 10.0f;

    engine::Ref<engine::Image> progressImage;
    int dependencyCount = 3;
    // Diagnostics only: the reporters the scene holds, by the names they report with.
    std::vector<std::string> expectedReporters;

    void IncreaseCounterAndTryLoad() override;
    void ReportReady(std::string_view reporter) override;
    // The maker SDK is ready: starts the attribution service, then counts one report.
    void OnVestrelSDKInitialized();

    int loadedDependencyCount() const { return _loadedDependencyCount; }
    bool isReleased() const { return _released; }
    const std::vector<std::string>& heardReporters() const { return _heard; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryToLoadScene();
    void StartAttribution();
    engine::Routine WarnWhileWaiting();

    int _loadedDependencyCount = 0;
    bool _released = false;
    std::vector<std::string> _heard;
    engine::EventHandle _sdkHandler;
};

}  // namespace Game::Scripts
