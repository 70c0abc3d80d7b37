/*
 * Drives the engine by hand for the service tests: time moves only when Frames or Seconds runs it
 * in fixed steps of kFrame. What the services did is then read back from the calls and journal
 * entries recorded by the current platform system. Saved data lies in a folder that outlives the
 * engine, so Restart shows what a later run remembers.
 */
#pragma once
// A fresh engine over a fresh folder, with the platform stand-ins and a fake ads manager.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/PlatformSystem.h"
#include "game/state/ads/AdsManager.h"
#include "tests/support/TempFolder.h"

namespace services_testing {

constexpr float kFrame = 1.0f / 60.0f;

// Ads that are never ready: a rewarded request answers false at once, inside the call. Consent
// values are kept in the order they came.
class FakeAds : public Game::Scripts::Managers::AdsManager {
public:
    bool initialized = true;
    std::vector<bool> consents;

    bool IsInitialized() const override { return initialized; }
    void SetIsInitialized(bool value) override { initialized = value; }
    bool IsRewardedAdsReady() const override { return false; }
    void InitAds() override {}
    engine::Routine InitRewardedAds() override { co_return; }
    void LoadRewarded() override {}
    void DisplayRewardedAd(Callback callback) override { callback(false); }
    void SetGdprConsent(bool isAllowed) override { consents.push_back(isAllowed); }
};

struct ServicesTest : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    // Declared last on purpose: Fresh() needs the folder, the log capture is already there when
    // the engine starts, and the engine is destroyed before both.
    std::unique_ptr<engine::Engine> engine = Fresh();

    std::unique_ptr<engine::Engine> Fresh() {
        return std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    }
    // A second run on the same folder, as a restart makes it.
    void Restart() {
        // The old engine is shut down and destroyed before the new one is built, so two never
        // share the folder.
        engine->Shutdown();
        engine.reset();
        engine = Fresh();
    }
    engine::PlatformSystem& platform() { return engine::PlatformSystem::Current(); }
    void Frames(int n = 1) { engine->Run(n, kFrame); }
    // Rounds to the nearest whole frame: 0.2 seconds are 12 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    FakeAds* MakeAds(bool initialized) {
        auto* go = engine::GameObject::Create("Ads");
        // Kept inactive until the flag is set, so the component does not start with the default
        // value.
        go->SetActive(false);
        auto* ads = go->AddComponent<FakeAds>();
        ads->initialized = initialized;
        go->SetActive(true);
        Game::Scripts::Managers::AdsManager::Init(ads);
        return ads;
    }

    std::vector<std::string> JournalNames(const std::string& service = "") {
        std::vector<std::string> names;
        for (const auto& e : platform().deviceJournal().entries())
            if (service.empty() || e.service == service) names.push_back(e.name);
        return names;
    }
    std::vector<std::string> Tokens() {
        std::vector<std::string> tokens;
        for (const auto& call : platform().attribution().calls().Named("TrackEvent"))
            tokens.push_back(call.parameters["token"].get<std::string>());
        return tokens;
    }
};

}  // namespace services_testing
