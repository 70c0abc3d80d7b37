#pragma once
// The game's advertisement service: one live manager per engine (Init), the rewarded contract
// every "watch an ad" offer pays with, and the exactly-once bookkeeping of its answer.
//
// DisplayRewardedAd answers its callback exactly once, on the main thread: false at once when
// nothing can be shown; otherwise true when the reward arrives, false when the advertisement
// closes without it or fails. A show that replaces a pending one answers the pending one false
// first, and a manager destroyed with a callback pending answers it false.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/events/VoidEvent.h"
#include "game/state/managers/IAdsManager.h"

namespace Game::Scripts::Managers {

class AdsManager : public engine::MonoBehaviour, public IAdsManager {
public:
    using Callback = std::function<void(bool earned)>;

    bool dontDestroy = true;
    std::shared_ptr<ZorvStudio::VoidEvent> onRewardedAdsReady;  // designer-set, may be unset
    float rewardedLoadDelay = 5.0f;                             // designer setting; the first load waits a fixed 5 s
    bool isShowDebugLogs = false;
    // A close that comes before the reward waits this long (unscaled) for a late reward.
    float rewardAfterHideGrace = 0.5f;
    int retryAttempt = 0;
    // The tester switches (ITesterSwitches), set by the scene; IsAdsOff follows them.
    engine::Ref<engine::Behaviour> remoteDebugger;

    // The live manager, null before Init and once it is destroyed.
    static AdsManager* Instance();
    // Makes `instance` the live manager and starts it; a different live one is destroyed at once.
    static void Init(AdsManager* instance);
    // The game manager's call, on the scene's mediation manager.
    void Init(engine::Behaviour& appLovinMaxManager) override;

    void Awake() override;
    void OnDestroy() override;

    virtual bool IsInitialized() const = 0;
    virtual void SetIsInitialized(bool value) = 0;
    virtual bool IsRewardedAdsReady() const = 0;
    virtual void InitAds() = 0;
    virtual engine::Routine InitRewardedAds() = 0;
    virtual void LoadRewarded() = 0;
    virtual void DisplayRewardedAd(Callback callback) = 0;
    virtual void SetGdprConsent(bool isAllowed) = 0;

    // The tester's ads-off switch, read at Init and again on each switch change.
    bool IsAdsOff() const { return _isAdsOff; }
    void OnRemoteDebuggerSettingsChange();

    bool hasPendingCallback() const { return static_cast<bool>(_adCompletionCallback); }

protected:
    // The new show's callback; an earlier one still pending is answered false first.
    void BeginShow(Callback callback);
    // Answers the pending callback once; false when none was pending.
    bool Answer(bool earned);

private:
    void FollowTesterSwitches();

    Callback _adCompletionCallback;
    bool _isAdsOff = false;
    engine::Ref<engine::Behaviour> _followedSwitches;
    engine::EventHandle _switchesHandle{};
};

}  // namespace Game::Scripts::Managers
