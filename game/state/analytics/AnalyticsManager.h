#pragma once
// The one entry for gameplay reports. One call gives the design-event service its colon-joined
// name, the mobile service the abbreviated name, the maker SDK (while its remote switch is on) the
// same event, and progress events go to attribution by token. The tester switch silences it.
//
// Sections: creation and switches; level progression; SendEvent forms; attribution.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "framework/core/events/IntEvent.h"
#include "framework/core/events/Singleton.h"
#include "game/state/EventCategory.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/analytics/AnalyticsDictionary.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/managers/IAnalyticsManager.h"

namespace Game::Scripts::Managers {

class AnalyticsManager : public ZorvStudio::Singleton<AnalyticsManager>, public IAnalyticsManager {
public:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;
    static constexpr std::string_view kObjectName = "AnalyticsManager";
    static constexpr size_t kMaxMobileNameLength = 40;

    // Set by the first scene's builder before the object goes active.
    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;
    engine::Ref<engine::Behaviour> remoteDebugger;      // ITesterSwitches
    std::shared_ptr<ZorvStudio::IntEvent> adjustEvent;  // designer-set; nothing reads it

    // ---- creation and switches
    // The registered instance initialises once; a duplicate does not report again.
    void RegisterInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init();
    bool isInitialized() const { return _isInitialized; }
    bool IsAnalyticsOff() const { return _isAnalyticsOff; }
    void SetIsAnalyticsOff(bool off) { _isAnalyticsOff = off; }
    void OnRemoteDebuggerSettingsChange();

    // The wallet's money in the idle game, else the preferences' money.
    static int Money();

    // ---- level progression
    void OnLevelLoad();
    // Sent even while analytics is off.
    void OnLevelSuccess();
    void OnLevelFail();
    void OnClickRestartButton() override;
    int displayingLevel() const { return _displayingLevel; }
    int currentLevel() const { return _currentLevel; }
    const std::string& sceneName() const { return _sceneName; }

    // ---- SendEvent forms (nothing while analytics is off)
    // Errors of the receivers are logged; the later receivers are skipped.
    void SendEvent(EventCategory eventCategory, const std::string& id, const std::string& unlockType, CostType costType,
                   std::optional<int> level = std::nullopt, const std::optional<std::string>& result = std::nullopt);
    void SendEvent(RoomType roomType, const std::string& id, const std::string& unlockType, CostType costType,
                   std::optional<int> level = std::nullopt, std::optional<EventOutcome> outcome = std::nullopt);
    // Lower-cased joins; errors are swallowed.
    void SendEvent(const std::vector<std::string>& labels);
    // The mobile copy (with parameters) only when isAdmobImpressionActive; design and SDK copies always.
    void SendEvent(const std::string& key, const AnalyticsDictionary* dictionary, bool isAdmobImpressionActive);
    // Only while the remote switch is on: ":" becomes "_", no level.
    static void SendVestrelEvent(const std::string& segments, const AnalyticsDictionary* dictionary);

    // ---- attribution (nothing while analytics is off)
    // Types 0 to 23 pick the configured token; others send nothing.
    void SendAdjustEvents(int type);
    void SendProgressRewardedEvent(const std::optional<std::string>& adjustEventKey);

private:
    // The two names of a SendEvent, built once per distinct event: the same event sent again in
    // steady play costs no new text.
    struct EventNames {
        EventCategory category{};
        std::string id;
        std::string unlockType;
        CostType costType{};
        std::optional<int> level;
        std::string result;
        std::string design;
        std::string shortName;
    };
    static constexpr size_t kMaxKeptNames = 64;
    const EventNames& NamesOf(EventCategory category, const std::string& id, const std::string& unlockType,
                              CostType costType, std::optional<int> level, const std::string& result);
    static constexpr size_t kNameRoom = 96;  // characters each kept text has room for
    std::vector<EventNames> _eventNames;     // all slots made at the first event; _keptNames in use
    size_t _keptNames = 0;
    size_t _nextNames = 0;  // the slot a new event takes once all are in use
    std::string _designScratch;
    std::string _shortScratch;

    void SendProgression(engine::ProgressionStatus status);
    void TrackProgressEvent(const std::string& token);
    void SubscribeTesterSwitches();
    void UnsubscribeTesterSwitches();

    int _displayingLevel = 0;
    int _currentLevel = 0;
    std::string _sceneName;
    bool _isAnalyticsOff = false;
    bool _isInitialized = false;
    engine::Ref<engine::Behaviour> _subscribedSwitches;
    engine::EventHandle _switchesHandle{};
};

}  // namespace Game::Scripts::Managers
