#pragma once
// Stand-ins for the two analytics services the game reports to:
// - the design-event service: initialise, design events by a colon-joined name, progression events
//   (status, progression name, score);
// - the mobile-analytics service: named events with typed parameters (text, double, 64-bit
//   integer), the user id and the data-collection switch (events while it is off are dropped).
// Nothing is sent: every event is appended to reports/analytics.jsonl under the persistent data
// path (journal(), service "design" or "mobile"), and every call is recorded (calls()).
// Main thread only.
//
// Mapping: the design service's initialise, design event and progression event (status,
// progression name, score) are Initialize, NewDesignEvent and NewProgressionEvent; the mobile
// service's log event, set user id and set collection enabled are LogEvent, SetUserId and
// SetAnalyticsCollectionEnabled.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/CallRecord.h"
#include "engine/platform/EventJournal.h"
#include "engine/storage/EnumNames.h"

namespace engine {

class Engine;

enum class ProgressionStatus { Start, Complete, Fail };
ZS_JSON_ENUM(ProgressionStatus, {ProgressionStatus::Start, "Start"}, {ProgressionStatus::Complete, "Complete"},
             {ProgressionStatus::Fail, "Fail"})

using AnalyticsValue = std::variant<std::string, double, int64_t>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsSettings {
    bool collectionEnabled = true;  // the mobile service's switch at start
};

class AnalyticsService {
public:
    static constexpr const char* kJournalFile = "analytics.jsonl";

    explicit AnalyticsService(Engine& engine);

    void ApplySettings(const AnalyticsSettings& settings) { _collectionEnabled = settings.collectionEnabled; }
    const CallRecord& calls() const { return _calls; }
    const EventJournal& journal() const { return _journal; }

    // ---- design-event service
    void Initialize();
    bool isInitialized() const { return _initialized; }
    // An empty name is refused (logged, nothing sent).
    void NewDesignEvent(std::string_view eventName);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression, int score);

    // ---- mobile-analytics service
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    void SetUserId(std::string_view userId);
    const std::string& userId() const { return _userId; }
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return _collectionEnabled; }

private:
    CallRecord _calls;
    EventJournal _journal;
    std::string _userId;
    bool _initialized = false;
    bool _collectionEnabled = true;
};

}  // namespace engine
