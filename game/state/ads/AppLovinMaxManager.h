#pragma once
// The advertisement manager on the mediation SDK (rewarded format). The SDK calls its handlers on
// threads of its own: each handler only queues its follow-up to the main-thread dispatcher, so
// the answers, the revenue reports and the load bookkeeping all run on the main thread.
//
// The SDK key and the rewarded ad unit id come from AccountSettings and are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AdTypes.h"
#include "game/state/ads/AdsManager.h"

namespace engine {
class DispatchQueue;
}

namespace Game::Scripts::Managers {

class AppLovinMaxManager : public AdsManager {
public:
    static constexpr float kFirstLoadDelay = 5.0f;
    static constexpr int kMaxBackOffExponent = 6;

    bool IsInitialized() const override { return _isInitialized; }
    void SetIsInitialized(bool value) override { _isInitialized = value; }
    bool IsRewardedAdsReady() const override;
    void InitAds() override;
    engine::Routine InitRewardedAds() override;
    void LoadRewarded() override;
    void DisplayRewardedAd(Callback callback) override;
    void SetGdprConsent(bool isAllowed) override;

    void OnDestroy() override;

    // Seconds before the retry after `failures` failed loads in a row: 2, 4, ... 64.
    static float RetryDelay(int failures);

private:
    struct Link;
    void SubscribeRewarded();
    void DetachAll();

    // Main-thread follow-ups of the SDK's callbacks.
    void OnSdkInitialized(engine::AdSdkConfiguration configuration);
    void OnRewardedAdLoaded(engine::AdInfo info);
    void OnRewardedAdLoadFailed(engine::AdError error);
    void OnRewardedAdDisplayed(engine::AdInfo info);
    void OnRewardedAdClicked(engine::AdInfo info);
    void OnRewardedAdRevenuePaid(engine::AdInfo info);
    void OnRewardedAdHidden(engine::AdInfo info);
    void OnRewardedAdFailedToDisplay(engine::AdError error, engine::AdInfo info);
    void OnRewardedAdReceivedReward(engine::AdReward reward, engine::AdInfo info);

    engine::Routine RetryLoad(float delay);
    engine::Routine WaitForLateReward(uint64_t show, float grace);
    void DebugBlock(const std::string& callbackName, const std::vector<std::string>& lines) const;
    void ReportRevenue(const engine::AdInfo& info) const;

    std::shared_ptr<Link> _link;
    std::vector<std::function<void()>> _detachers;
    std::string _appKey;
    std::vector<std::string> _rewardedVideoAdUnits;
    bool _isInitialized = false;
    bool _rewardedSubscribed = false;
    uint64_t _showCount = 0;
};

}  // namespace Game::Scripts::Managers
