#pragma once
// Stand-in for the advertisement-mediation SDK, rewarded format only: SDK set-up (key, user id,
// extra parameters, creative debugger, verbose logging, consent), initialise, load, is-ready, show,
// and the rewarded callbacks (loaded, load failed, displayed, clicked, revenue paid, hidden,
// display failed, reward received). No advertisement is ever fetched or shown.
//
// The script (settings(), or the settings file's "rewardedAds" section) decides fill, failure, the
// reward/hide order and the delays. In Dispatcher mode the stand-in fires the callbacks itself on
// the main thread through the dispatcher; in Manual mode a test fires them with the Emit... drivers
// from a thread of its choice, as a real SDK calls from its own threads. Calls, state and callbacks
// are thread-safe; attach handlers before callbacks can fire. Every call is recorded (calls()),
// the SDK key only through sdkKey(): it is never logged nor put in the record.
//
// The SDK's calls map one to one: its key, user id and extra-parameter setters, creative debugger
// and verbose switches, consent flag, initialise, and the rewarded unit's load / ready / show; its
// started callback is onSdkInitialized, its eight rewarded callbacks the onRewardedAd... events.
#include <map>
#include <mutex>
#include <string>

#include "engine/platform/AdTypes.h"
#include "engine/platform/CallRecord.h"
#include "engine/platform/SdkEvent.h"

namespace engine {

class MainThreadDispatcher;

class RewardedAdService {
public:
    explicit RewardedAdService(MainThreadDispatcher& dispatcher);

    // The script. Change it on the main thread while no callback thread runs.
    RewardedAdSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }

    // ---- SDK set-up
    void SetSdkKey(std::string key);
    void SetUserId(std::string userId);
    void SetExtraParameter(std::string key, std::string value);
    void SetCreativeDebuggerEnabled(bool enabled);
    void SetVerboseLogging(bool enabled);
    void SetHasUserConsent(bool consent);
    void InitializeSdk();
    // Opens the SDK's own debugger screen; recorded only.
    void ShowMediationDebugger();
    bool isInitialized() const;
    std::string sdkKey() const;
    std::string userId() const;
    bool verboseLogging() const;
    bool creativeDebuggerEnabled() const;

    // ---- rewarded format
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});

    // ---- callbacks (on the dispatcher's pump, or on the thread that calls an Emit... driver)
    SdkEvent<const AdSdkConfiguration&> onSdkInitialized;
    SdkEvent<const std::string&, const AdInfo&> onRewardedAdLoaded;
    SdkEvent<const std::string&, const AdError&> onRewardedAdLoadFailed;
    SdkEvent<const std::string&, const AdInfo&> onRewardedAdDisplayed;
    SdkEvent<const std::string&, const AdInfo&> onRewardedAdClicked;
    SdkEvent<const std::string&, const AdInfo&> onRewardedAdRevenuePaid;
    SdkEvent<const std::string&, const AdInfo&> onRewardedAdHidden;
    SdkEvent<const std::string&, const AdError&, const AdInfo&> onRewardedAdDisplayFailed;
    SdkEvent<const std::string&, const AdReward&, const AdInfo&> onRewardedAdReceivedReward;

    // ---- drivers: update the stand-in's state as the SDK would, then fire. Any thread.
    void EmitSdkInitialized(bool success);
    void EmitLoaded(const std::string& adUnitId);
    void EmitLoadFailed(const std::string& adUnitId, const AdError& error);
    void EmitDisplayed(const std::string& adUnitId);
    void EmitClicked(const std::string& adUnitId);
    void EmitRevenuePaid(const std::string& adUnitId);
    void EmitHidden(const std::string& adUnitId);
    void EmitDisplayFailed(const std::string& adUnitId, const AdError& error);
    void EmitReward(const std::string& adUnitId);

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        bool showing = false;
        std::string placement;
    };
    AdInfo InfoFor(const std::string& adUnitId) const;  // caller holds the lock
    void ScheduleShow(const std::string& adUnitId);
    void Later(int frames, std::function<void()> action);
    bool automatic() const;

    MainThreadDispatcher& _dispatcher;
    RewardedAdSettings _settings;
    CallRecord _calls;
    mutable std::mutex _mutex;
    std::map<std::string, Unit> _units;
    std::string _sdkKey;
    std::string _userId;
    bool _initialized = false;
    bool _verbose = false;
    bool _creativeDebugger = false;
};

}  // namespace engine
