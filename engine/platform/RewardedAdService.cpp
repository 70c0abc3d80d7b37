/*
 * Imitates a mediation SDK for rewarded ads: requests are recorded, change per-unit state and, in
 * Dispatcher mode, queue the Emit methods that raise the SDK's events some frames later. In other
 * modes nothing is queued, and the events come only when the Emit methods are called directly.
 * Initialisation must be reported before a load is accepted, and a loaded unit is used up by one
 * show. The flags, ids and unit states are guarded by _mutex, which the Emit methods release
 * before raising an event.
 */
#include "engine/platform/RewardedAdService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

RewardedAdService::RewardedAdService(MainThreadDispatcher& dispatcher) : _dispatcher(dispatcher) {}

bool RewardedAdService::automatic() const { return _settings.callbacks == AdCallbackMode::Dispatcher; }

void RewardedAdService::Later(int frames, std::function<void()> action) {
    _dispatcher.EnqueueAfterFrames(frames, std::move(action));
}

// ---------------------------------------------------------------- SDK set-up

void RewardedAdService::SetSdkKey(std::string key) {
    // Only whether a key was given goes into the call record, not the key itself. The test has to
    // come before the move below empties the argument.
    _calls.Add("SetSdkKey", {{"keySet", !key.empty()}});
    std::lock_guard lock(_mutex);
    _sdkKey = std::move(key);
}

void RewardedAdService::SetUserId(std::string userId) {
    // The record takes its copy first, because the move below gives the string away.
    _calls.Add("SetUserId", {{"userId", userId}});
    std::lock_guard lock(_mutex);
    _userId = std::move(userId);
}

void RewardedAdService::SetExtraParameter(std::string key, std::string value) {
    _calls.Add("SetExtraParameter", {{"key", std::move(key)}, {"value", std::move(value)}});
}

void RewardedAdService::SetCreativeDebuggerEnabled(bool enabled) {
    _calls.Add("SetCreativeDebuggerEnabled", {{"enabled", enabled}});
    std::lock_guard lock(_mutex);
    _creativeDebugger = enabled;
}

void RewardedAdService::ShowMediationDebugger() { _calls.Add("ShowMediationDebugger"); }

void RewardedAdService::SetVerboseLogging(bool enabled) {
    _calls.Add("SetVerboseLogging", {{"enabled", enabled}});
    std::lock_guard lock(_mutex);
    _verbose = enabled;
}

void RewardedAdService::SetHasUserConsent(bool consent) { _calls.Add("SetHasUserConsent", {{"consent", consent}}); }

void RewardedAdService::InitializeSdk() {
    _calls.Add("InitializeSdk");
    // The scripted success flag is copied now, so changing the script while the callback waits
    // does not change this answer.
    if (automatic()) Later(_settings.initDelayFrames, [this, ok = _settings.initSucceeds] { EmitSdkInitialized(ok); });
}

bool RewardedAdService::isInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}
std::string RewardedAdService::sdkKey() const {
    // The string is returned by value, so the caller's copy stays valid when SetSdkKey replaces
    // the member after the lock is gone.
    std::lock_guard lock(_mutex);
    return _sdkKey;
}
std::string RewardedAdService::userId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}
bool RewardedAdService::verboseLogging() const {
    std::lock_guard lock(_mutex);
    return _verbose;
}
bool RewardedAdService::creativeDebuggerEnabled() const {
    std::lock_guard lock(_mutex);
    return _creativeDebugger;
}

// ---------------------------------------------------------------- rewarded format

void RewardedAdService::LoadRewardedAd(const std::string& adUnitId) {
    _calls.Add("LoadRewardedAd", {{"adUnitId", adUnitId}});
    {
        std::lock_guard lock(_mutex);
        // Refused without queuing an event: a caller waiting for loaded or load-failed would get
        // neither from this call.
        if (!_initialized) {
            Log::Warning(
                "A rewarded ad was loaded before the mediation SDK reported it had started; "
                "load from the SDK-initialised callback. Nothing is loaded.");
            return;
        }
        Unit& unit = _units[adUnitId];
        // A repeated request is dropped, and the one already in progress answers for both.
        // EmitLoaded or EmitLoadFailed clears the flag; outside Dispatcher mode one of them must
        // be called before the unit can load again.
        if (unit.loading) return;  // one load at a time per unit, as the SDK does
        unit.loading = true;
    }
    if (!automatic()) return;
    if (_settings.fill) {
        Later(_settings.loadDelayFrames, [this, adUnitId] { EmitLoaded(adUnitId); });
    } else {
        // The error is copied at the call, so the queued failure reports what the script held when
        // the load began.
        Later(_settings.loadDelayFrames,
              [this, adUnitId, error = _settings.loadError] { EmitLoadFailed(adUnitId, error); });
    }
}

bool RewardedAdService::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(_mutex);
    // Uses find, since asking about an unknown unit should answer false without creating an entry.
    auto it = _units.find(adUnitId);
    return it != _units.end() && it->second.ready;
}

void RewardedAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    _calls.Add("ShowRewardedAd", {{"adUnitId", adUnitId}, {"placement", placement}});
    bool ready = false;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[adUnitId];
        // Checked and claimed under one lock, so two calls cannot both take the same loaded ad.
        ready = _initialized && unit.ready && !unit.showing;
        if (ready) {
            // The ad is spent as soon as the show is accepted; IsRewardedAdReady is false from
            // here until another load succeeds.
            unit.ready = false;
            unit.showing = true;
            unit.placement = placement;
        }
    }
    if (!automatic()) return;
    if (!ready) {
        // Keeps the scripted error code but replaces the message, which tells this refusal apart
        // from a scripted display failure.
        AdError error = MakeAdError(_settings.displayError.code, "No rewarded ad is ready to show.");
        Later(_settings.displayDelayFrames, [this, adUnitId, error] { EmitDisplayFailed(adUnitId, error); });
        return;
    }
    ScheduleShow(adUnitId);
}

void RewardedAdService::ScheduleShow(const std::string& unit) {
    const RewardedAdSettings& s = _settings;
    // Frames are counted from the show call, and each step is at least one frame after the one
    // before. With delays of 0, 5 and 0, the ad is displayed at frame 1, closed at 1 + 5 = 6 and a
    // late reward comes at 6 + 1 = 7.
    const int shown = s.displayDelayFrames < 1 ? 1 : s.displayDelayFrames;
    const int closed = shown + (s.closeDelayFrames < 1 ? 1 : s.closeDelayFrames);
    const int late = closed + (s.lateRewardDelayFrames < 1 ? 1 : s.lateRewardDelayFrames);
    // Handled before the display callback is queued, so a failed show raises neither displayed nor
    // revenue. The matching case in the switch below is therefore never reached.
    if (s.showOrder == RewardedShowOrder::DisplayFailed) {
        Later(shown, [this, unit, error = s.displayError] { EmitDisplayFailed(unit, error); });
        return;
    }
    Later(shown, [this, unit] {
        EmitDisplayed(unit);
        EmitRevenuePaid(unit);
    });
    switch (s.showOrder) {
        case RewardedShowOrder::RewardThenHide:
            // Both run in one queued action, so listeners have the reward before they hear that
            // the ad was hidden.
            Later(closed, [this, unit] {
                EmitReward(unit);
                EmitHidden(unit);
            });
            break;
        case RewardedShowOrder::HideThenReward:
            // Hidden comes at least one frame ahead of the reward, so a listener that settles the
            // result on hidden has not seen the reward yet.
            Later(closed, [this, unit] { EmitHidden(unit); });
            Later(late, [this, unit] { EmitReward(unit); });
            break;
        case RewardedShowOrder::HideOnly:
            // The ad closes and no reward is queued, as when a viewer leaves early.
            Later(closed, [this, unit] { EmitHidden(unit); });
            break;
        case RewardedShowOrder::DisplayFailed:
            break;
    }
}

// ---------------------------------------------------------------- drivers

AdInfo RewardedAdService::InfoFor(const std::string& adUnitId) const {
    // Takes no lock itself; the Emit methods call it with _mutex held because it reads _units.
    AdInfo info = _settings.adInfo;
    info.adUnitIdentifier = adUnitId;
    auto it = _units.find(adUnitId);
    // An empty placement leaves the scripted one in place. The unit's placement is not cleared on
    // hiding, so a reward after hiding still carries it.
    if (it != _units.end() && !it->second.placement.empty()) info.placement = it->second.placement;
    return info;
}

void RewardedAdService::EmitSdkInitialized(bool success) {
    {
        std::lock_guard lock(_mutex);
        // Set before the event goes out, so a handler can call LoadRewardedAd straight away and be
        // accepted.
        _initialized = true;
    }
    onSdkInitialized.Raise(AdSdkConfiguration{success});
}

void RewardedAdService::EmitLoaded(const std::string& adUnitId) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        // Indexing creates the unit if needed, so this can be called for a unit that was never
        // requested.
        Unit& unit = _units[adUnitId];
        unit.loading = false;
        unit.ready = true;
        info = InfoFor(adUnitId);
    }
    // Raised outside the lock so that a handler may call methods that take _mutex, such as
    // ShowRewardedAd; the info was copied while the lock was held.
    onRewardedAdLoaded.Raise(adUnitId, info);
}

void RewardedAdService::EmitLoadFailed(const std::string& adUnitId, const AdError& error) {
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[adUnitId];
        // Cleared before the event, so a handler can retry the load from inside the callback.
        unit.loading = false;
        unit.ready = false;
    }
    onRewardedAdLoadFailed.Raise(adUnitId, error);
}

void RewardedAdService::EmitDisplayed(const std::string& adUnitId) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        // Already true after an accepted ShowRewardedAd; setting it here covers a direct call with
        // no show before it.
        _units[adUnitId].showing = true;
        info = InfoFor(adUnitId);
    }
    onRewardedAdDisplayed.Raise(adUnitId, info);
}

void RewardedAdService::EmitClicked(const std::string& adUnitId) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        // Changes no unit state, and ScheduleShow never queues it, so a click happens only when
        // this is called directly.
        info = InfoFor(adUnitId);
    }
    onRewardedAdClicked.Raise(adUnitId, info);
}

void RewardedAdService::EmitRevenuePaid(const std::string& adUnitId) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        info = InfoFor(adUnitId);
    }
    onRewardedAdRevenuePaid.Raise(adUnitId, info);
}

void RewardedAdService::EmitHidden(const std::string& adUnitId) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        // Frees the unit for its next show. The ready flag is untouched, so an ad loaded while
        // this one was on screen can be shown next.
        _units[adUnitId].showing = false;
        info = InfoFor(adUnitId);
    }
    onRewardedAdHidden.Raise(adUnitId, info);
}

void RewardedAdService::EmitDisplayFailed(const std::string& adUnitId, const AdError& error) {
    AdInfo info;
    {
        std::lock_guard lock(_mutex);
        // The ready flag is not restored, so an ad whose display failed is still used up and the
        // unit needs a new load.
        _units[adUnitId].showing = false;
        info = InfoFor(adUnitId);
    }
    onRewardedAdDisplayFailed.Raise(adUnitId, error, info);
}

void RewardedAdService::EmitReward(const std::string& adUnitId) {
    AdInfo info;
    AdReward reward;
    {
        std::lock_guard lock(_mutex);
        info = InfoFor(adUnitId);
        // Read at the moment of the event, unlike the errors copied at request time, so a script
        // change during the show affects the reward. The showing flag is not consulted, which lets
        // the reward come before or after hiding.
        reward = _settings.reward;
    }
    onRewardedAdReceivedReward.Raise(adUnitId, reward, info);
}

}  // namespace engine
