/*
 * Turns gameplay moments into analytics reports and fans each one out to a design-event service, a
 * mobile service, a remotely switched SDK and an attribution service. RegisterInstance puts the
 * object in the global seams and hooks and then runs Init, which reads the tester switch and
 * starts the analytics service. After that, gameplay calls enter through the level methods, the
 * SendEvent forms or the attribution methods. The room form converts its arguments and calls the
 * category form, which takes its two names from a small cache. The shared state is the off flag,
 * the level numbers stored at load and the cached names.
 */
#include "game/state/analytics/AnalyticsManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/core/app/ZLogger.h"
#include "game/state/GameStateHooks.h"
#include "game/state/ReadinessReport.h"
#include "game/state/analytics/AnalyticsNames.h"
#include "game/state/analytics/VestrelSdkSeam.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/managers/ITesterSwitches.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigSeams.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts::Managers {

namespace {

engine::AnalyticsService& Analytics() { return engine::PlatformSystem::Current().analytics(); }

// The link is typed as a plain Behaviour, so the interface is looked up at run time. The result is
// null for an empty link or a behaviour without the interface, and callers read null as "no
// panel".
ITesterSwitches* Switches(const engine::Ref<engine::Behaviour>& link) {
    return dynamic_cast<ITesterSwitches*>(link.Get());
}

}  // namespace

// ---------------------------------------------------------------- creation and switches

void AnalyticsManager::RegisterInstance() {
    // The base registers first because the next test needs Instance() to be settled. A duplicate
    // leaves there, before it can overwrite the seam or the hook or start the service.
    Singleton::RegisterInstance();
    if (Instance() != this) return;  // a duplicate on its way out
    if (auto* seams = ManagerSeams::Current()) seams->analyticsManager = this;
    if (auto* hooks = ZorvStudio::ArcadeIdleSystem::GameStateHooks::Current()) {
        // The hook captures nothing and asks for the instance at each call, so a key sent when
        // there is no manager is dropped instead of reaching a dead object. Passing true sends the
        // key to the mobile service as well.
        hooks->sendKeyEvent = [](std::string_view key) {
            if (AnalyticsManager* manager = Instance()) manager->SendEvent(std::string(key), nullptr, true);
        };
    }
    Init();
}

void AnalyticsManager::Init() {
    // A repeated call does nothing, so the service is started and readiness reported once per
    // object.
    if (_isInitialized) return;
    if (ITesterSwitches* switches = Switches(remoteDebugger)) {
        switches->Init();
        _isAnalyticsOff = switches->IsAnalyticsDisabled();
    } else {
        // No tester panel is built yet: that is by design, so it is said as what is off.
        engine::Log::Info(
            "AnalyticsManager: no tester panel is linked (remoteDebugger), so testers cannot switch "
            "analytics off; link the tester panel to turn that on. Analytics stays on.");
    }
    // The engine has no built-in device statistics to switch off here.
    Analytics().Initialize();
    // Set before readiness is reported, so whoever reacts to the report already sees an
    // initialised manager. The service was started even if testers have analytics off: the flag
    // stops events, not start-up, and clearing it later needs no second Init.
    _isInitialized = true;
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, "AnalyticsManager");
}

void AnalyticsManager::OnEnable() { SubscribeTesterSwitches(); }
void AnalyticsManager::OnDisable() { UnsubscribeTesterSwitches(); }

// Harmless after OnDisable: the handle is empty by then and the call returns at once.
void AnalyticsManager::OnDestroy() { UnsubscribeTesterSwitches(); }

void AnalyticsManager::SubscribeTesterSwitches() {
    ITesterSwitches* switches = Switches(remoteDebugger);
    // A held handle means the callback is already attached; attaching again would lose the first
    // handle and run the callback twice per change.
    if (!switches || _switchesHandle) return;
    // Remembered apart from remoteDebugger, which is public and may be linked to another panel
    // later. The detach must go to the panel that issued the handle.
    _subscribedSwitches = remoteDebugger;
    _switchesHandle = switches->onSettingsChange().Attach(this, [this] { OnRemoteDebuggerSettingsChange(); });
}

void AnalyticsManager::UnsubscribeTesterSwitches() {
    if (!_switchesHandle) return;
    if (ITesterSwitches* switches = Switches(_subscribedSwitches)) switches->onSettingsChange().Detach(_switchesHandle);
    // Cleared even when the panel can no longer be reached, so that a later OnEnable can subscribe
    // again.
    _switchesHandle = {};
    _subscribedSwitches = nullptr;
}

void AnalyticsManager::OnRemoteDebuggerSettingsChange() {
    // Overwrites whatever SetIsAnalyticsOff stored. Without a panel the flag keeps its value.
    if (ITesterSwitches* switches = Switches(remoteDebugger)) _isAnalyticsOff = switches->IsAnalyticsDisabled();
}

int AnalyticsManager::Money() {
    if (LevelSettings::Current().gameType == GameType::Idle)
        return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney();
    PersistManager* preferences = PersistManager::Instance();
    // With no preferences object the report carries 0 instead of failing.
    return preferences ? preferences->money() : 0;
}

// ---------------------------------------------------------------- level progression

void AnalyticsManager::SendProgression(engine::ProgressionStatus status) {
    // The name uses the displayed number, so displayed level 7 gives "Level7". The off flag is not
    // tested here; that is left to the callers.
    Analytics().NewProgressionEvent(status, engine::StrCat("Level", _displayingLevel), Money());
}

void AnalyticsManager::OnLevelLoad() {
    // Stored before the off flag is tested, so the end of this level reports the right number even
    // if analytics is switched on midway. Without a level manager the previous values stay.
    if (LevelManager* levels = LevelManager::Instance()) {
        _currentLevel = levels->CurrentLevelIndex();
        _displayingLevel = levels->DisplayLevelIndex();
        _sceneName = levels->CurrentLevelSceneName();
    }
    if (_isAnalyticsOff) return;
    SendProgression(engine::ProgressionStatus::Start);
}

void AnalyticsManager::OnLevelSuccess() { SendProgression(engine::ProgressionStatus::Complete); }

void AnalyticsManager::OnLevelFail() {
    if (_isAnalyticsOff) return;
    SendProgression(engine::ProgressionStatus::Fail);
}

void AnalyticsManager::OnClickRestartButton() { SendEvent("restart_button_clicked", nullptr, true); }

// ---------------------------------------------------------------- SendEvent forms

void AnalyticsManager::SendEvent(EventCategory eventCategory, const std::string& id, const std::string& unlockType,
                                 CostType costType, std::optional<int> level,
                                 const std::optional<std::string>& result) {
    if (_isAnalyticsOff) return;
    static const std::string kNoResult;
    // Both branches are existing strings, so this binds a reference without copying. The static
    // empty string stands in for a missing result.
    const std::string& tail = result ? *result : kNoResult;
    try {
        // Refers to a slot in the name cache, not to a copy. A later new event may overwrite that
        // slot, so don't keep the reference beyond this call.
        const EventNames& names = NamesOf(eventCategory, id, unlockType, costType, level, tail);
        const std::string& design = names.design;
        Analytics().NewDesignEvent(design);
        const std::string& shortName = names.shortName;
        ZorvStudio::ZLogger::LogAnalytics(shortName);
        if (!shortName.empty()) Analytics().LogEvent(shortName);
        SendVestrelEvent(design, nullptr);
    } catch (const std::exception& error) {
        engine::Log::Error(engine::StrCat("AnalyticsManager.SendEvent: ", error.what()));
    } catch (...) {
        engine::Log::Error("AnalyticsManager.SendEvent: unknown exception");
    }
}

// Finds the names of an event by comparing all six inputs with the kept slots, and builds them on
// a miss. A missing level and level 0 count as different events. The slots are never resized after
// the first call, so a returned reference stays valid, though its text changes once the slot is
// reused.
const AnalyticsManager::EventNames& AnalyticsManager::NamesOf(EventCategory category, const std::string& id,
                                                              const std::string& unlockType, CostType costType,
                                                              std::optional<int> level, const std::string& result) {
    if (_eventNames.empty()) {
        // Every slot and the scratch names get their room at once: the first of an event in play
        // then writes its names into kept storage instead of allocating them.
        _eventNames.resize(kMaxKeptNames);
        for (EventNames& slot : _eventNames)
            for (std::string* text : {&slot.id, &slot.unlockType, &slot.result, &slot.design, &slot.shortName})
                text->reserve(kNameRoom);
        _designScratch.reserve(kNameRoom);
        _shortScratch.reserve(kNameRoom);
    }
    for (size_t i = 0; i < _keptNames; ++i) {
        const EventNames& kept = _eventNames[i];
        if (kept.category == category && kept.costType == costType && kept.level == level && kept.id == id &&
            kept.unlockType == unlockType && kept.result == result)
            return kept;
    }
    // Built before a slot is taken: a name that throws leaves the kept ones as they were.
    AnalyticsNames::WriteDesignName(_designScratch, category, id, unlockType, costType, level, result);
    AnalyticsNames::WriteAbbreviatedName(_shortScratch, category, id, unlockType, costType, level, result);
    // Slots fill in order up to 64, then are overwritten in a circle, oldest first: the 65th
    // distinct event takes slot 0, the 66th slot 1, and after slot 63 the turn returns to 0. A hit
    // does not renew a slot's place in that order.
    size_t at = _keptNames;
    if (_keptNames < kMaxKeptNames) {
        ++_keptNames;
    } else {
        at = _nextNames;
        _nextNames = (_nextNames + 1) % kMaxKeptNames;
    }
    EventNames& slot = _eventNames[at];
    slot.category = category;
    slot.id = id;
    slot.unlockType = unlockType;
    slot.costType = costType;
    slot.level = level;
    slot.result = result;
    slot.design = _designScratch;
    slot.shortName = _shortScratch;
    return slot;
}

void AnalyticsManager::SendEvent(RoomType roomType, const std::string& id, const std::string& unlockType,
                                 CostType costType, std::optional<int> level, std::optional<EventOutcome> outcome) {
    if (_isAnalyticsOff) return;
    // The starting value also serves a room type outside the four cases, which is then reported as
    // Factory.
    EventCategory category = EventCategory::Factory;
    switch (roomType) {
        case RoomType::Factory:
            category = EventCategory::Factory;
            break;
        case RoomType::Cafe:
            category = EventCategory::Cafe;
            break;
        case RoomType::DFactory:
            category = EventCategory::DFactory;
            break;
        case RoomType::DCafe:
            category = EventCategory::DCafe;
            break;
    }
    std::optional<std::string> result;
    // The outcome travels as the text result, so it shows in the names only when no level is
    // given; a level takes the tail first.
    if (outcome) result = std::string(EventOutcomeName(*outcome));
    SendEvent(category, id, unlockType, costType, level, result);
}

void AnalyticsManager::SendEvent(const std::vector<std::string>& labels) {
    if (_isAnalyticsOff) return;
    try {
        const std::string design = AnalyticsNames::LabelsDesignName(labels);
        Analytics().NewDesignEvent(design);
        SendVestrelEvent(design, nullptr);
        const std::string shortName = AnalyticsNames::LabelsShortName(labels);
        // The length is reported but not enforced: a name of 41 characters logs an error and is
        // still sent whole, while 40 passes silently.
        if (shortName.size() > kMaxMobileNameLength)
            engine::Log::Error(engine::StrCat("firebase event name is too long: ", shortName));
        if (!shortName.empty()) Analytics().LogEvent(shortName);
    } catch (...) {
        // A receiver's failure never reaches the notification code.
    }
}

void AnalyticsManager::SendEvent(const std::string& key, const AnalyticsDictionary* dictionary,
                                 bool isAdmobImpressionActive) {
    if (_isAnalyticsOff) return;
    // The parameters go to the mobile service and the SDK; the design event carries the key alone.
    if (isAdmobImpressionActive) Analytics().LogEvent(key, ToMobileParameters(dictionary));
    Analytics().NewDesignEvent(key);
    SendVestrelEvent(key, dictionary);
}

void AnalyticsManager::SendVestrelEvent(const std::string& segments, const AnalyticsDictionary* dictionary) {
    // The remote switch is read at each event, so a changed configuration applies from the next
    // one. The tester switch is not tested here; the SendEvent forms do that before calling.
    if (!ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isVestrelActive) return;
    if (segments.empty()) {
        engine::Log::Error("segments is null");
        return;
    }
    // Works on a copy because the argument can be the design name held in the cache, where
    // replacing the colons would spoil later design events. "shop:offer" leaves here as
    // "shop_offer".
    std::string name = segments;
    std::replace(name.begin(), name.end(), ':', '_');
    VestrelSdkSeam::Event(name, VestrelSdkSeam::kNoLevel, VestrelParams::New(dictionary));
}

// ---------------------------------------------------------------- attribution

void AnalyticsManager::TrackProgressEvent(const std::string& token) {
    // Tests neither the off flag nor the token; both callers check the flag first.
    auto& platform = engine::PlatformSystem::Current();
    engine::AttributionEvent event(token);
    event.AddCallbackParameter("vestrel_id", ZorvStudio::RemoteConfigs::RemoteConfigSeams::SdkUserId());
    event.AddPartnerParameter("game_version", platform.app().version());
    platform.attribution().TrackEvent(event);
}

void AnalyticsManager::SendAdjustEvents(int type) {
    if (_isAnalyticsOff) return;
    // Must come before the token lookup, which is then asked only for indices from 0 to
    // kProgressEventCount - 1.
    if (type < 0 || type >= AccountSettings::kProgressEventCount) return;
    const std::string token = AccountSettings::Current().ProgressEventToken(type);
    if (token.empty()) {
        engine::Log::Warning(engine::StrCat("AnalyticsManager: no attribution token for progress event ", type,
                                            "; add it to ", AccountSettings::kFileName, ". Nothing was sent."));
        return;
    }
    TrackProgressEvent(token);
}

void AnalyticsManager::SendProgressRewardedEvent(const std::optional<std::string>& adjustEventKey) {
    if (!adjustEventKey || _isAnalyticsOff) return;
    // The key is itself the attribution token, so no table lookup is made. A missing key sends
    // nothing.
    TrackProgressEvent(*adjustEventKey);
}

}  // namespace Game::Scripts::Managers
