#pragma once
// A rewarded-advertisement manager the test answers: every request shows at once and waits for
// `Finish(earned)`.
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "game/state/ads/AdsManager.h"

namespace game_testing {

class ScriptedAds : public Game::Scripts::Managers::AdsManager {
public:
    bool ready = true;
    int shows = 0;
    float timeScaleAtShow = -1.0f;  // the time scale when the last advertisement started
    bool IsInitialized() const override { return true; }
    void SetIsInitialized(bool) override {}
    bool IsRewardedAdsReady() const override { return ready; }
    void InitAds() override {}
    engine::Routine InitRewardedAds() override { co_return; }
    void LoadRewarded() override {}
    void DisplayRewardedAd(Callback callback) override {
        ++shows;
        timeScaleAtShow = engine::Time::timeScale();
        BeginShow(std::move(callback));
    }
    void SetGdprConsent(bool) override {}
    bool Finish(bool earned) { return Answer(earned); }
};

}  // namespace game_testing
