/*
 * Keeps the list of scheduled notifications in memory, writes it to a JSON file after each change
 * and journals what happens to the entries. Initialize must succeed before ScheduleNotification
 * accepts anything; cancelling and listing work without it, since they load the stored list
 * themselves. DeliverDue takes due entries off the list, saves, then has the dispatcher raise the
 * received event a frame later.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonConvert.h"

namespace engine {
namespace {

constexpr const char* kService = "notifications";

// Floors, so a stored delivery time loses its fraction of a second and can come back slightly
// earlier than it was set.
int64_t Seconds(SystemTime t) { return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count(); }

// Whole minutes since the epoch: 12:00:05 and 12:00:59 share a number, and 12:01:00 starts the
// next.
int64_t Minute(SystemTime t) { return std::chrono::floor<std::chrono::minutes>(t.time_since_epoch()).count(); }

Json ToJson(const PendingNotification& p) {
    const LocalNotification& n = p.notification;
    Json json = Json::object();
    json["id"] = n.id.value_or(0);
    json["title"] = n.title;
    json["body"] = n.body;
    json["group"] = n.group;
    json["deliveryTime"] = Seconds(n.deliveryTime);
    json["smallIcon"] = n.smallIcon;
    json["largeIcon"] = n.largeIcon;
    // An unset optional is written as null, which FromJson reads back as unset because null is
    // neither a string nor an integer.
    json["data"] = n.data ? Json(*n.data) : Json(nullptr);
    json["badgeNumber"] = n.badgeNumber ? Json(*n.badgeNumber) : Json(nullptr);
    json["reschedule"] = p.Reschedule;
    return json;
}

// Fields read with at() are required and throw when missing or of the wrong type, which makes Load
// drop the whole list. The icons and the reschedule switch fall back to defaults when absent.
std::shared_ptr<PendingNotification> FromJson(const Json& json) {
    auto p = std::make_shared<PendingNotification>();
    LocalNotification& n = p->notification;
    n.id = json.at("id").get<int>();
    n.title = json.at("title").get<std::string>();
    n.body = json.at("body").get<std::string>();
    n.group = json.at("group").get<std::string>();
    n.deliveryTime = SystemTime(std::chrono::seconds(json.at("deliveryTime").get<int64_t>()));
    n.smallIcon = json.value("smallIcon", std::string());
    n.largeIcon = json.value("largeIcon", std::string());
    if (json.contains("data") && json.at("data").is_string()) n.data = json.at("data").get<std::string>();
    if (json.contains("badgeNumber") && json.at("badgeNumber").is_number_integer())
        n.badgeNumber = json.at("badgeNumber").get<int>();
    p->Reschedule = json.value("reschedule", false);
    return p;
}

}  // namespace

// Expects a time that already carries the local offset, so gmtime_r splits it without shifting it
// again, and the text has no Z.
std::string FormatLocalTime(SystemTime local) {
    std::time_t t = static_cast<std::time_t>(Seconds(local));
    std::tm parts{};
    if (!gmtime_r(&t, &parts)) return "1970-01-01T00:00:00";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

LocalNotifications::LocalNotifications(Engine& engine, MainThreadDispatcher& dispatcher, EventJournal& journal)
    : _engine(engine), _dispatcher(dispatcher), _journal(journal) {}

// Deliveries still queued in the dispatcher hold a weak_ptr to this flag and do nothing once it is
// false or gone.
LocalNotifications::~LocalNotifications() { *_alive = false; }

void LocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    Json ids = Json::array();
    for (const auto& c : channels) ids.push_back(c.id);
    _calls.Add("Initialize", {{"channels", ids}});
    // The call is recorded even when the settings refuse it; the channels and _initialized then
    // stay as they were.
    if (!_settings.initializes) return;
    _channels = channels;
    _initialized = true;
    Load();
}

std::optional<LocalNotification> LocalNotifications::CreateNotification() {
    _calls.Add("CreateNotification");
    if (!_settings.createSucceeds) return std::nullopt;
    return LocalNotification{};
}

std::shared_ptr<PendingNotification> LocalNotifications::ScheduleNotification(const LocalNotification& notification) {
    // Loading first moves _nextId past the stored ids, so an id handed out below does not repeat
    // one kept from an earlier run.
    Load();
    if (!_initialized) {
        if (!_uninitialisedLogged)
            Log::Warning("Local notifications: schedule before Initialize is dropped; initialise the channels first.");
        _uninitialisedLogged = true;
        _calls.Add("ScheduleNotification", {{"scheduled", false}});
        return nullptr;
    }
    auto pending = std::make_shared<PendingNotification>();
    pending->notification = notification;
    LocalNotification& n = pending->notification;
    if (!n.id) n.id = _nextId;
    // With _nextId at 5, a caller's id 9 moves it to 10, while id 2 leaves it at 5.
    _nextId = std::max(_nextId, *n.id + 1);
    _calls.Add("ScheduleNotification",
               {{"id", *n.id}, {"group", n.group}, {"deliveryTime", FormatLocalTime(n.deliveryTime)}});
    // The system keeps one notification per channel and minute: the newer replaces it.
    auto same = std::find_if(_pending.begin(), _pending.end(), [&](const auto& p) {
        return p->notification.group == n.group && Minute(p->notification.deliveryTime) == Minute(n.deliveryTime);
    });
    if (same != _pending.end()) {
        // Journaled before the pointer is overwritten, while the old entry can still be read
        // through it.
        Journal("replaced", (*same)->notification);
        *same = pending;
    } else {
        _pending.push_back(pending);
    }
    Journal("scheduled", n);
    Store();
    // The caller shares this object with the list, so a change made through it counts at once but
    // reaches the file only at the next Store().
    return pending;
}

void LocalNotifications::CancelNotification(int id) {
    Load();
    _calls.Add("CancelNotification", {{"id", id}});
    auto it = std::find_if(_pending.begin(), _pending.end(), [&](const auto& p) { return p->notification.id == id; });
    // An unknown id leaves the list, journal and file untouched, though the call is recorded.
    if (it == _pending.end()) return;
    Journal("cancelled", (*it)->notification);
    _pending.erase(it);
    Store();
}

void LocalNotifications::CancelAllNotifications() {
    Load();
    _calls.Add("CancelAllNotifications");
    for (const auto& p : _pending) Journal("cancelled", p->notification);
    _pending.clear();
    Store();
}

std::optional<LocalNotification> LocalNotifications::GetLastNotification() {
    _calls.Add("GetLastNotification");
    // The opening notification is journaled once, on the first call that finds it, but returned by
    // later calls too.
    if (_settings.opening && !_openingJournaled) {
        _openingJournaled = true;
        Journal("opened", *_settings.opening);
    }
    return _settings.opening;
}

const std::vector<std::shared_ptr<PendingNotification>>& LocalNotifications::pending() {
    Load();
    return _pending;
}

void LocalNotifications::DeliverDue() {
    // This does not load the list itself: stored entries wait until another method has called
    // Load().
    if (!_loaded || _pending.empty()) return;
    const SystemTime now = Clock::Now();
    std::vector<LocalNotification> due;
    std::erase_if(_pending, [&](const auto& p) {
        if (p->notification.deliveryTime > now) return false;
        due.push_back(p->notification);
        return true;
    });
    if (due.empty()) return;
    // Saved before the event is raised, so the list and the file are already up to date when a
    // handler schedules or cancels.
    Store();
    for (const auto& n : due) {
        Journal("delivered", n);
        std::weak_ptr<bool> alive = _alive;
        _dispatcher.EnqueueAfterFrames(1, [this, alive, n] {
            if (auto a = alive.lock(); a && *a) onNotificationReceived.Raise(n);
        });
    }
}

void LocalNotifications::Load() {
    if (_loaded) return;
    // Set before reading, so a missing or broken file is not tried again.
    _loaded = true;
    const std::string& root = _engine.settings().persistentDataPath;
    if (root.empty()) return;
    const auto path = std::filesystem::path(root) / kPendingFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    auto bytes = AtomicFile::Read(path);
    auto document = bytes ? TryParseJson(*bytes) : std::nullopt;
    try {
        // An unreadable file, bad JSON and a non-array all end in the same catch as a bad item.
        if (!document || !document->is_array()) throw std::invalid_argument("not a list");
        for (const auto& item : *document) {
            auto p = FromJson(item);
            _nextId = std::max(_nextId, p->notification.id.value_or(0) + 1);
            _pending.push_back(std::move(p));
        }
    } catch (const std::exception&) {
        // Entries read before the bad item go too, so the list is either complete or empty;
        // _nextId keeps any advance it made.
        _pending.clear();
        Log::Error(StrCat("Local notifications: ", kPendingFile,
                          " is not a list of pending notifications; "
                          "they are dropped."));
    }
}

void LocalNotifications::Store() const {
    const std::string& root = _engine.settings().persistentDataPath;
    if (root.empty()) return;
    Json list = Json::array();
    // The file is rewritten whole, so cancelling the last entry stores [] and does not remove the
    // file.
    for (const auto& p : _pending) list.push_back(ToJson(*p));
    AtomicFile::Write(std::filesystem::path(root) / kPendingFile, list.dump());
}

// An unset id is journaled as null, while the pending file holds 0 for it.
void LocalNotifications::Journal(const char* name, const LocalNotification& n) const {
    _journal.Append(kService, name,
                    {{"id", n.id ? Json(*n.id) : Json(nullptr)},
                     {"title", n.title},
                     {"body", n.body},
                     {"channel", n.group},
                     {"localTime", FormatLocalTime(n.deliveryTime)},
                     {"data", n.data ? Json(*n.data) : Json(nullptr)}});
}

}  // namespace engine
