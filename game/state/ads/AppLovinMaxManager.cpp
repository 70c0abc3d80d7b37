/*
 * Runs rewarded advertisements on the mediation SDK, from start to revenue report. InitAds builds
 * a shared link, hooks the initialized event and starts the SDK; that event leads to the rewarded
 * subscriptions and, after a delay, to the first load. From then on loading keeps itself going: a
 * failed load schedules a retry, and a closed or failed show loads the next advertisement. A show
 * stores its callback in the base class, and the reward, close or failure event answers it. SDK
 * handlers touch nothing but the link, so the manager's other state needs no lock.
 */
#include "game/state/ads/AppLovinMaxManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/DispatchQueue.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/routines/Waits.h"
#include "game/state/ads/AdSettings.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/AnalyticsNames.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"

namespace Game::Scripts::Managers {

// What an SDK thread may touch: immutable after creation, shared with the queued follow-ups.
struct AppLovinMaxManager::Link {
    // Resolved only in queued follow-ups on the main thread, where a destroyed manager shows up as
    // null.
    engine::Ref<AppLovinMaxManager> self;
    // Shared ownership lets a handler post even when the manager is already gone.
    std::shared_ptr<engine::DispatchQueue> queue;
    // A copy of the unit id, so SDK threads can compare it without reading the manager's own list.
    std::string unit;
};

namespace {

engine::RewardedAdService& Ads() { return engine::PlatformSystem::Current().rewardedAds(); }

// One source for the id given to the SDK at start and attached to each revenue record.
std::string VestrelId() { return ZorvStudio::RemoteConfigs::RemoteConfigSeams::SdkUserId(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---------------------------------------------------------------- start

void AppLovinMaxManager::InitAds() {
    // The link doubles as the started flag. It stays null when the configuration is incomplete, so
    // loads do nothing, shows answer false and a later InitAds can try again.
    if (_link) return;  // started already
    const AccountSettings& account = AccountSettings::Current();
    _appKey = account.mediationSdkKey;
    _rewardedVideoAdUnits = account.rewardedAdUnitIds;
    // Only the first unit in the list is used, so an empty first entry counts as not configured
    // even if others follow.
    if (_appKey.empty() || _rewardedVideoAdUnits.empty() || _rewardedVideoAdUnits.front().empty()) {
        engine::Log::Info(
            engine::StrCat("AppLovinMaxManager: the mediation SDK key or rewarded ad unit is not "
                           "configured, so advertisements stay off; add them to ",
                           AccountSettings::kFileName, " to turn them on."));
        return;
    }
    _link = std::make_shared<Link>(
        Link{this, engine::MainThreadDispatcher::Current().queue(), _rewardedVideoAdUnits.front()});
    engine::RewardedAdService& ads = Ads();
    auto* tester = ZorvStudio::RemoteConfigs::RemoteConfigSeams::TesterPanel();
    // Without a tester panel this is false, and both the creative debugger and the verbose log are
    // turned off explicitly.
    const bool testerDevice = tester && tester->IsPremiumUser();
    ads.SetCreativeDebuggerEnabled(testerDevice);
    ads.SetVerboseLogging(testerDevice);

    // The handlers capture this local copy of the shared pointer and not the manager, so an event
    // arriving during destruction still has valid data to read.
    auto link = _link;
    // Attached before InitializeSdk below, so that the event cannot fire unheard.
    auto handle = ads.onSdkInitialized.Attach([link](const engine::AdSdkConfiguration& configuration) {
        link->queue->Enqueue([link, configuration] {
            if (AppLovinMaxManager* self = link->self.Get()) self->OnSdkInitialized(configuration);
        });
    });
    // The detacher keeps a reference to the service, which must therefore outlive this manager.
    _detachers.push_back([&ads, handle] { ads.onSdkInitialized.Detach(handle); });

    engine::Log::Info("AdSettings SetDataProcessingOptions setting");
    // The empty list is passed on before the SDK starts, so the option is in place by the time
    // networks are initialized.
    AdSettings::SetDataProcessingOptions({});
    engine::Log::Info("AdSettings SetDataProcessingOptions set!");

    const std::string id = VestrelId();
    // Key, user id and extra parameter are all set ahead of InitializeSdk, so the SDK starts with
    // them.
    ads.SetSdkKey(_appKey);
    ads.SetUserId(id);
    ads.SetExtraParameter("vestrel_id", id);
    ads.InitializeSdk();
}

void AppLovinMaxManager::OnSdkInitialized(engine::AdSdkConfiguration configuration) {
    engine::Log::Info("AppLovin SDK is initialized, start loading ads");
    engine::Log::Info(engine::FormatIndexed("Applovin IsSuccessfullyInitialized: {0}",
                                            TrueFalse(configuration.isSuccessfullyInitialized)));
    StartCoroutine(InitRewardedAds());
    // From here a show depends only on an advertisement being ready; during the first-load delay
    // that check still answers callers false.
    _isInitialized = true;
}

// Subscribes before the wait and the load, so the result of the first load has a handler. The wait
// is in real time, so a paused or slowed game does not stretch it.
engine::Routine AppLovinMaxManager::InitRewardedAds() {
    SubscribeRewarded();
    co_await engine::WaitForSecondsRealtime(kFirstLoadDelay);
    engine::Log::Info("Load the first rewarded ad");
    LoadRewarded();
}

// Each SDK handler queues its follow-up; the follow-up runs only while the manager lives.
#define ZS_POST(call)                                                \
    link->queue->Enqueue([=] {                                       \
        if (AppLovinMaxManager* self = link->self.Get()) self->call; \
    })

// Attaches one handler per rewarded event and stores a detacher for each. The flag makes a
// repeated call harmless; a second set of handlers would count each failed load twice and start
// two retries. Each handler compares the unit id on the SDK's thread, so events of other units
// never reach the queue. The macro's lambda captures by value, which copies the event data before
// the SDK's references expire.
void AppLovinMaxManager::SubscribeRewarded() {
    if (_rewardedSubscribed || !_link) return;
    _rewardedSubscribed = true;
    engine::RewardedAdService& ads = Ads();
    auto link = _link;
    // Pairs an event with its handle, so DetachAll can undo each subscription without knowing the
    // event's type.
    auto keep = [this](auto& sdkEvent, engine::EventHandle handle) {
        _detachers.push_back([&sdkEvent, handle] { sdkEvent.Detach(handle); });
    };
    using Info = const engine::AdInfo&;
    using Unit = const std::string&;
    keep(ads.onRewardedAdLoaded, ads.onRewardedAdLoaded.Attach([link](Unit unit, Info info) {
        if (unit == link->unit) ZS_POST(OnRewardedAdLoaded(info));
    }));
    keep(ads.onRewardedAdLoadFailed, ads.onRewardedAdLoadFailed.Attach([link](Unit unit, const engine::AdError& error) {
        if (unit == link->unit) ZS_POST(OnRewardedAdLoadFailed(error));
    }));
    keep(ads.onRewardedAdDisplayed, ads.onRewardedAdDisplayed.Attach([link](Unit unit, Info info) {
        if (unit == link->unit) ZS_POST(OnRewardedAdDisplayed(info));
    }));
    keep(ads.onRewardedAdClicked, ads.onRewardedAdClicked.Attach([link](Unit unit, Info info) {
        if (unit == link->unit) ZS_POST(OnRewardedAdClicked(info));
    }));
    keep(ads.onRewardedAdRevenuePaid, ads.onRewardedAdRevenuePaid.Attach([link](Unit unit, Info info) {
        if (unit == link->unit) ZS_POST(OnRewardedAdRevenuePaid(info));
    }));
    keep(ads.onRewardedAdHidden, ads.onRewardedAdHidden.Attach([link](Unit unit, Info info) {
        if (unit == link->unit) ZS_POST(OnRewardedAdHidden(info));
    }));
    keep(ads.onRewardedAdDisplayFailed,
         ads.onRewardedAdDisplayFailed.Attach([link](Unit unit, const engine::AdError& error, Info info) {
             if (unit == link->unit) ZS_POST(OnRewardedAdFailedToDisplay(error, info));
         }));
    keep(ads.onRewardedAdReceivedReward,
         ads.onRewardedAdReceivedReward.Attach([link](Unit unit, const engine::AdReward& reward, Info info) {
             if (unit == link->unit) ZS_POST(OnRewardedAdReceivedReward(reward, info));
         }));
}

#undef ZS_POST

void AppLovinMaxManager::DetachAll() {
    for (auto& detach : _detachers) detach();
    _detachers.clear();
}

// Detaches first, so no new SDK event is queued while the base class answers a pending callback.
// Follow-ups queued earlier are dropped when their link no longer resolves.
void AppLovinMaxManager::OnDestroy() {
    DetachAll();
    AdsManager::OnDestroy();
}

// ---------------------------------------------------------------- loading

void AppLovinMaxManager::LoadRewarded() {
    if (_link) Ads().LoadRewardedAd(_link->unit);
}

bool AppLovinMaxManager::IsRewardedAdsReady() const { return _link && Ads().IsRewardedAdReady(_link->unit); }

// Two to the power of the failure count, with the exponent held between 0 and 6: one failure gives
// 2 seconds, three give 8, and six or more give 64. The clamp keeps a long offline spell from
// growing the wait without bound.
float AppLovinMaxManager::RetryDelay(int failures) {
    return std::pow(2.0f, static_cast<float>(std::clamp(failures, 0, kMaxBackOffExponent)));
}

engine::Routine AppLovinMaxManager::RetryLoad(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    LoadRewarded();
}

void AppLovinMaxManager::OnRewardedAdLoaded(engine::AdInfo info) {
    DebugBlock("OnRewardedAdLoadedEvent", {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                                           engine::FormatIndexed("Revenue: {0}", info.revenue)});
    if (onRewardedAdsReady) onRewardedAdsReady->Raise();
    // The next failure starts again from the shortest delay, 2 seconds.
    retryAttempt = 0;
}

void AppLovinMaxManager::OnRewardedAdLoadFailed(engine::AdError error) {
    // Counted before the delay is computed, so the first failure waits 2 seconds and not 1.
    ++retryAttempt;
    DebugBlock("OnRewardedAdLoadFailedEvent",
               {engine::StrCat("Trying: ", retryAttempt), engine::FormatIndexed("Code: {0}", error.code),
                "Message: " + error.message, "AdLoadFailureInfo: " + error.adLoadFailureInfo,
                ".WaterfallInfo.Name: " + error.waterfallName,
                engine::FormatIndexed("MediatedNetworkErrorCode: {0}", error.mediatedNetworkErrorCode),
                "MediatedNetworkErrorMessage: " + error.mediatedNetworkErrorMessage,
                engine::StrCat(error.code, " ", error.message)});
    // The load runs later from a coroutine; if that fails too, this handler schedules the next
    // one, so retries have no upper limit.
    StartCoroutine(RetryLoad(RetryDelay(retryAttempt)));
}

// ---------------------------------------------------------------- the rewarded contract

void AppLovinMaxManager::DisplayRewardedAd(Callback callback) {
    // An empty function would throw when called, so a do-nothing one takes its place.
    if (!callback) callback = [](bool) {};
    // Refused before BeginShow, so a request that cannot be shown leaves an earlier pending
    // callback untouched.
    if (!_isInitialized || !IsRewardedAdsReady()) {
        callback(false);
        return;
    }
    BeginShow(std::move(callback));
    // Gives this show its own number, which makes a grace wait left over from an earlier show
    // recognise that it is out of date.
    ++_showCount;
    Ads().ShowRewardedAd(_link->unit);
}

void AppLovinMaxManager::OnRewardedAdReceivedReward(engine::AdReward reward, engine::AdInfo info) {
    DebugBlock("OnRewardedAdReceivedRewardEvent",
               {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                engine::FormatIndexed("Revenue: {0}", info.revenue),
                engine::StrCat("Rewarded user: ", reward.amount, " ", reward.label)});
    // Does nothing if the callback was already answered, for example when the reward arrives after
    // the grace period has ended.
    Answer(true);
}

void AppLovinMaxManager::OnRewardedAdHidden(engine::AdInfo info) {
    DebugBlock("OnRewardedAdHiddenEvent", {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                                           engine::FormatIndexed("Revenue: {0}", info.revenue)});
    // A callback still pending means the close came before the reward. With a grace of 0.5, a
    // reward 0.2 seconds later answers true, and the false queued at 0.5 finds nothing left to
    // answer. A grace of zero or less answers false at once.
    if (hasPendingCallback()) {
        if (rewardAfterHideGrace > 0.0f)
            StartCoroutine(WaitForLateReward(_showCount, rewardAfterHideGrace));
        else
            Answer(false);
    }
    // Does not wait for the grace period: the next advertisement starts loading while the answer
    // may still be open.
    LoadRewarded();
}

// Takes the show number by value, so it can tell after the wait whether its show is still the
// latest.
engine::Routine AppLovinMaxManager::WaitForLateReward(uint64_t show, float grace) {
    co_await engine::WaitForSecondsRealtime(grace);
    if (show != _showCount || !_link) co_return;  // answered by a newer show already
    // The answer comes through the dispatcher, as every other answer after a show does.
    auto link = _link;
    link->queue->Enqueue([link, show] {
        AppLovinMaxManager* self = link->self.Get();
        // Compared a second time because a new show may begin between queueing and running;
        // without this, the new show's callback would get the false meant for the old one.
        if (self && self->_showCount == show) self->Answer(false);
    });
}

void AppLovinMaxManager::OnRewardedAdFailedToDisplay(engine::AdError error, engine::AdInfo info) {
    DebugBlock("OnRewardedAdFailedToDisplayEvent",
               {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                engine::FormatIndexed("Revenue: {0}", info.revenue), engine::StrCat(error.code, " ", error.message)});
    // Answered without a grace period, since an advertisement that was not displayed has no reward
    // to wait for. The load after it replaces the one that failed.
    Answer(false);
    LoadRewarded();
}

void AppLovinMaxManager::OnRewardedAdDisplayed(engine::AdInfo info) {
    DebugBlock("OnRewardedAdDisplayedEvent", {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                                              engine::FormatIndexed("Revenue: {0}", info.revenue)});
}

void AppLovinMaxManager::OnRewardedAdClicked(engine::AdInfo info) {
    DebugBlock("OnRewardedAdClickedEvent", {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                                            engine::FormatIndexed("Revenue: {0}", info.revenue)});
}

void AppLovinMaxManager::SetGdprConsent(bool isAllowed) { Ads().SetHasUserConsent(isAllowed); }

// ---------------------------------------------------------------- revenue

void AppLovinMaxManager::OnRewardedAdRevenuePaid(engine::AdInfo info) {
    DebugBlock("OnRewardedAdRevenuePaidEvent", {"NetworkName: " + info.networkName, "DspName: " + info.dspName,
                                                engine::FormatIndexed("Revenue: {0}", info.revenue)});
    ReportRevenue(info);
}

// Sends one payment to two places. The attribution record goes out first and needs neither the
// analytics manager nor the remote settings; the analytics events follow only if the manager
// exists.
void AppLovinMaxManager::ReportRevenue(const engine::AdInfo& info) const {
    auto& platform = engine::PlatformSystem::Current();
    engine::AdRevenueRecord record("applovin_max_sdk");
    record.SetRevenue(info.revenue, "USD");
    record.network = info.networkName;
    record.unit = info.adUnitIdentifier;
    record.placement = info.placement;
    record.AddCallbackParameter("ad_format", "Rewarded");
    record.AddCallbackParameter("network_placement", info.networkPlacement);
    record.AddCallbackParameter("creative_id", info.creativeIdentifier);
    record.AddCallbackParameter("vestrel_id", VestrelId());
    record.AddPartnerParameter("game_version", platform.app().version());
    platform.attribution().TrackAdRevenue(record);

    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    // Until the remote settings are ready the impression event is skipped, as its last argument
    // depends on them; the completion event below is still sent.
    if (configs.isReady) {
        const AnalyticsDictionary parameters = {
            {"ad_platform", std::string("AppLovin")},
            {"ad_source", info.networkName},
            {"ad_unit_name", info.adUnitIdentifier},
            {"ad_format", std::string("Rewarded")},
            {"value", info.revenue},
            {"currency", std::string("USD")},
        };
        // The name is lowered first, so a spelling such as AdMob matches too. For such a network
        // the event's last argument follows the remote switch; for other networks it is true.
        const bool admob = AnalyticsNames::ToLower(info.networkName).find("admob") != std::string::npos;
        analytics->SendEvent("ad_impression", &parameters, !admob || configs.isAdmobImpressionActive);
    }
    analytics->SendEvent("rw_ad_completed", nullptr, true);
}

// ---------------------------------------------------------------- debug blocks

void AppLovinMaxManager::DebugBlock(const std::string& callbackName, const std::vector<std::string>& lines) const {
    if (!isShowDebugLogs) return;
    static constexpr const char* kRule = "====================================";
    std::string block = engine::StrCat(kRule, "\n", callbackName, "\n");
    for (const auto& line : lines) block += line + "\n";
    block += kRule;
    engine::Log::Info(block);
}

}  // namespace Game::Scripts::Managers
