#pragma once
// Stand-in for the local-notification wrapper: channels, an initialised flag, create and schedule
// (a pending record whose `Reschedule` flag the caller sets), cancel by id and all, the
// notification whose tap opened the app, and an event when one is delivered while the game runs.
// Nothing reaches the operating system.
//
// Delivery times are local wall time (as Clock::Now gives). The pending notifications are kept in
// "LocalNotifications.json" under the persistent data path, so they survive a restart as the
// system's would; one that is due is delivered at the next frame (journaled, onNotificationReceived
// a frame later). A new one on a channel and minute already pending replaces it, as the system
// replaces a notification with the same tag. Every call is recorded (calls()); what a phone would
// have shown goes into the device journal. Main thread only.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/platform/CallRecord.h"

namespace engine {

class Engine;
class EventJournal;
class MainThreadDispatcher;

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
    bool showsPopup = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<long> vibrationPattern;
};

struct LocalNotification {
    std::optional<int> id;  // given by Schedule when unset
    std::string title;
    std::string body;
    std::string group;          // the channel id
    SystemTime deliveryTime{};  // local wall time
    std::string smallIcon;
    std::string largeIcon;
    std::optional<std::string> data;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    LocalNotification notification;
    bool Reschedule = false;  // whether the system should schedule it again after a reboot
};

struct LocalNotificationsSettings {
    bool initializes = true;     // false: Initialize leaves the wrapper uninitialised
    bool createSucceeds = true;  // false: CreateNotification gives none
    // The notification whose tap opened the app, if any (platform.json "opening":
    // {"title", "body", "group", "data"}).
    std::optional<LocalNotification> opening;
};

class LocalNotifications {
public:
    static constexpr const char* kPendingFile = "LocalNotifications.json";

    LocalNotifications(Engine& engine, MainThreadDispatcher& dispatcher, EventJournal& journal);
    ~LocalNotifications();

    LocalNotificationsSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }

    void Initialize(const std::vector<NotificationChannel>& channels);
    bool Initialized() const { return _initialized; }
    const std::vector<NotificationChannel>& channels() const { return _channels; }

    // A blank notification to fill in, or none when the script says so.
    std::optional<LocalNotification> CreateNotification();
    // Null when the wrapper is not initialised (logged once).
    std::shared_ptr<PendingNotification> ScheduleNotification(const LocalNotification& notification);
    void CancelNotification(int id);
    void CancelAllNotifications();
    // The notification that opened the app, if any.
    std::optional<LocalNotification> GetLastNotification();

    const std::vector<std::shared_ptr<PendingNotification>>& pending();

    // Raised a frame after a pending notification comes due while the game runs.
    Event<const LocalNotification&> onNotificationReceived;

    // Delivers every pending notification due by the local clock (the platform calls it each frame).
    void DeliverDue();

private:
    void Load();
    void Store() const;
    void Journal(const char* name, const LocalNotification& n) const;

    Engine& _engine;
    MainThreadDispatcher& _dispatcher;
    EventJournal& _journal;
    LocalNotificationsSettings _settings;
    CallRecord _calls;
    std::vector<NotificationChannel> _channels;
    std::vector<std::shared_ptr<PendingNotification>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _initialized = false;
    bool _loaded = false;
    bool _uninitialisedLogged = false;
    bool _openingJournaled = false;
    int _nextId = 1;
};

// "2026-05-01T20:00:00" for a local wall time.
std::string FormatLocalTime(SystemTime local);

}  // namespace engine
