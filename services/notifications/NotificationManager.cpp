/*
 * Registers the reminder channels, reports a reminder that opened the game, and after a delay
 * schedules a month of daily reminders. Each one gets a random text, goes to the platform wrapper,
 * and is kept per channel so that it can be cancelled later. The reminder carries its channel,
 * message index and id as JSON; the analytics events for sending, receiving and tapping are built
 * from that text. Channels are set up before the last notification is read or anything is
 * scheduled. Saved state holds the last message index per channel and the last reminder scheduled.
 */
#include "services/notifications/NotificationManager.h"

#include <exception>

#include "engine/core/Random.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/routines/Waits.h"
#include "engine/storage/JsonConvert.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"

namespace ZorvStudio::Managers {

namespace {

using RemoteConfigs::NotificationData;
using RemoteConfigs::NotificationMessage;
using Persist = Game::Scripts::Managers::PersistManager;

engine::LocalNotifications& Wrapper() { return engine::PlatformSystem::Current().notifications(); }

// {"channelId": ..., "messageIndex": ..., "id": ...}; an empty id is written as null.
std::string DataText(const NotificationData& data) {
    engine::Json json = engine::Json::object();
    json["channelId"] = data.channelId;
    json["messageIndex"] = data.messageIndex;
    json["id"] = data.id.empty() ? engine::Json(nullptr) : engine::Json(data.id);
    return json.dump();
}

// Reads back what DataText wrote. A missing or null key leaves the field at its default, so the
// null written for an empty id comes back as empty. A value of another type rejects the whole
// text: messageIndex must be "2", not 2.
std::optional<NotificationData> ParseData(const std::string& text) {
    auto json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    NotificationData data;
    auto read = [&](const char* key, std::string& out) {
        auto it = json->find(key);
        if (it == json->end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!read("channelId", data.channelId) || !read("messageIndex", data.messageIndex) || !read("id", data.id))
        return std::nullopt;
    return data;
}

const char* StateName(NotificationManager::EventState state) {
    switch (state) {
        case NotificationManager::EventState::Send:
            return "Send";
        case NotificationManager::EventState::Receive:
            return "Receive";
        case NotificationManager::EventState::Click:
            return "Click";
        case NotificationManager::EventState::Launch:
            return "Launch";
    }
    // Reached only by a value outside the enumeration.
    return "Send";
}

}  // namespace

// The id is left empty on purpose of the format: it is written as null and reported to analytics
// as "offer".
NotificationMessage NotificationManager::DefaultMessage() {
    NotificationMessage message("We miss you!", "Come and claim your money 🤑🤑🤑");
    message.data = NotificationData{DefaultChannelId, "0", ""};
    return message;
}

void NotificationManager::Start() {
    SetupChannels();
    CheckLastNotification();
    StartCoroutine(Background());
}

// A handle with an id means already attached, so a second call does not subscribe twice. OnDisable
// resets both handles, which lets the next enable attach again.
void NotificationManager::OnEnable() {
    if (!_receivedHandle.id)
        _receivedHandle = Wrapper().onNotificationReceived.Attach(this, &NotificationManager::OnNotificationReceived);
    if (!_stateHandle.id)
        _stateHandle = ApplicationBehaviour::OnApplicationStateChangeEvent().Attach(
            this, &NotificationManager::OnApplicationStateChange);
}

void NotificationManager::OnDisable() {
    if (_receivedHandle.id) Wrapper().onNotificationReceived.Detach(_receivedHandle);
    if (_stateHandle.id) ApplicationBehaviour::OnApplicationStateChangeEvent().Detach(_stateHandle);
    _receivedHandle = {};
    _stateHandle = {};
}

void NotificationManager::SetupChannels() {
    std::vector<engine::NotificationChannel> channels;
    // Forgets the reminders held so far without cancelling them; CancelFor can then reach only
    // those scheduled after this point.
    _scheduledNotifications.clear();
    for (NotificationChannel channel : kNotificationChannels) {
        const std::string id = NotificationChannelExtensions::GetChannelId(channel);
        engine::NotificationChannel c;
        c.id = id;
        c.name = id;
        c.description = id;
        c.showsPopup = true;
        c.canShowBadge = true;
        c.enableLights = false;
        c.enableVibration = true;
        c.importance = engine::NotificationImportance::High;
        c.lockScreenVisibility = engine::LockScreenVisibility::Public;
        channels.push_back(std::move(c));
        _scheduledNotifications[channel] = {};
    }
    Wrapper().Initialize(channels);
}

void NotificationManager::CheckLastNotification() {
    engine::LocalNotifications& wrapper = Wrapper();
    // Start has already tried once; this is a second attempt for a wrapper that was not ready.
    if (!wrapper.Initialized()) SetupChannels();
    if (wrapper.Initialized()) {
        if (auto opened = wrapper.GetLastNotification()) {
            SendEvent(opened->data, EventState::Click);
            // Returns before the flag below is cleared, so didSendNotification is reset only when
            // no reminder opened the game.
            return;
        }
    }
    if (Persist* persist = Persist::Instance(); persist && persist->didSendNotification())
        persist->SetDidSendNotification(false);
}

engine::Routine NotificationManager::Background() {
    co_await engine::WaitForSeconds(schedulerDelay);
    try {
        StartCoroutine(ScheduleDaily(NotificationChannel::Default, 30, 20, 0));
    } catch (const std::exception&) {
        // Scheduling is best effort: a failure leaves the reminders of earlier runs.
    }
    co_await engine::NextFrame();
}

engine::Routine NotificationManager::ScheduleDaily(NotificationChannel channel, int forDays, int atHour, int atMinute) {
    const std::string channelId = NotificationChannelExtensions::GetChannelId(channel);
    // Counting starts at 1, so nothing is scheduled for today. Only the first reminder asks for a
    // Send event; a run of 30 reports one, not 30.
    for (int i = 1; i <= forDays; ++i) {
        const engine::SystemTime date = CreateDateWithOffset(i, atHour, atMinute);
        NotificationMessage message = GetRandomNotificationMessage(channelId);
        SetReminder(i == 1, date, message.title, message.body, channel, message.data);
        co_await engine::NextFrame();
    }
}

engine::SystemTime NotificationManager::CreateDateWithOffset(int forDays, int atHour, int atMinute) {
    // Rounding down to the day drops the time, so the hour is added to midnight. With 1, 20, 0 at
    // 14:30 on 5 March the result is 20:00 on 6 March.
    const auto today = std::chrono::floor<std::chrono::days>(engine::Clock::Now());
    return today + std::chrono::days(forDays) + std::chrono::hours(atHour) + std::chrono::minutes(atMinute);
}

NotificationMessage NotificationManager::GetRandomNotificationMessage(NotificationChannel channel) {
    return GetRandomNotificationMessage(NotificationChannelExtensions::GetChannelId(channel));
}

NotificationMessage NotificationManager::GetRandomNotificationMessage(const std::string& channelId) {
    try {
        const auto& table = RemoteConfigs::RemoteConfigData::Configs().notificationMessages;
        const auto* byKey = table.Find(channelId);
        const auto* list = byKey ? byKey->Find("1") : nullptr;
        // No table entry or an empty list gives the built-in message and leaves the saved index
        // untouched.
        if (!list || list->empty()) return _defaultNotificationMessage;
        Persist* persist = Persist::Instance();
        const int last = persist ? persist->GetLastNotificationIndexBy(channelId) : -1;
        std::vector<int> candidates;
        const int count = static_cast<int>(list->size());
        // Leaves out the message used last, unless it is the only one, so the candidate list is
        // never empty. With three messages and last = 1 the candidates are 0 and 2; with one
        // message and last = 0 it is still 0. A saved index beyond a shortened list excludes
        // nothing.
        for (int i = 0; i < count; ++i)
            if (!(last != -1 && count >= 2 && i == last)) candidates.push_back(i);
        // The draw picks a position among the candidates, not a message index: with candidates 0
        // and 2, position 1 means message 2.
        const int index =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // A copy, so filling in the data does not change the configuration's own list.
        NotificationMessage message = (*list)[static_cast<size_t>(index)];
        message.data = NotificationData{channelId, std::to_string(index), message.id};
        if (persist) persist->SetLastNotificationIndexBy(channelId, index);
        return message;
    } catch (const std::exception&) {
        return _defaultNotificationMessage;
    }
}

void NotificationManager::SetReminder(bool sendEvent, engine::SystemTime deliverTime, std::optional<std::string> title,
                                      std::optional<std::string> body, NotificationChannel channel,
                                      const std::optional<NotificationData>& data) {
    // A random text is drawn only when both parts are missing. If just one is, it is sent as an
    // empty string and the other is kept.
    if (!title && !body) {
        NotificationMessage message = GetRandomNotificationMessage(channel);
        title = message.title;
        body = message.body;
    }
    ScheduleNotification(sendEvent, deliverTime, title.value_or(""), body.value_or(""), channel, data);
}

void NotificationManager::ScheduleNotification(bool sendEvent, engine::SystemTime deliverTime, const std::string& title,
                                               const std::string& body, NotificationChannel channel,
                                               const std::optional<NotificationData>& data,
                                               std::optional<int> badgeNumber, bool reschedule) {
    engine::LocalNotifications& wrapper = Wrapper();
    auto notification = wrapper.CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    notification->group = NotificationChannelExtensions::GetChannelId(channel);
    notification->deliveryTime = deliverTime;
    notification->smallIcon = smallIconName;
    notification->largeIcon = largeIconName;
    notification->badgeNumber = badgeNumber;
    if (data) notification->data = DataText(*data);
    auto pending = wrapper.ScheduleNotification(*notification);
    // Nothing is recorded or reported for a reminder the wrapper did not accept.
    if (!pending) return;
    pending->Reschedule = reschedule;
    _scheduledNotifications[channel].push_back(pending);
    // Without data the reminder can still be cancelled through the list, but it leaves no saved
    // trace and sends no event, even with sendEvent set.
    if (!data) return;
    if (Persist* persist = Persist::Instance()) {
        // Overwritten by each reminder with data, so after a daily run these describe the last day
        // scheduled, not the next one due.
        persist->SetLastNotificationId(data->id);
        persist->SetLastNotificationChannel(NotificationChannelExtensions::GetName(channel));
        persist->SetDidSendNotification(true);
    }
    if (sendEvent) SendEvent(notification->data, EventState::Send);
}

void NotificationManager::SendEvent(const std::optional<std::string>& dataText, EventState state) {
    if (!dataText) return;
    auto data = ParseData(*dataText);
    if (!data) return;
    auto* analytics = Game::Scripts::Managers::AnalyticsManager::Instance();
    if (!analytics) return;
    // The parts form one event path. The built-in message, when scheduled, gives Notification,
    // default, offer, other, Send.
    analytics->SendEvent(std::vector<std::string>{"Notification", data->channelId,
                                                  data->id.empty() ? "offer" : data->id, "other", StateName(state)});
}

void NotificationManager::OnNotificationReceived(const engine::LocalNotification& notification) {
    SendEvent(notification.data, EventState::Receive);
}

// Works from the list of this run, so reminders left by earlier runs are not touched. Entries
// without a platform id are skipped but still dropped from the list.
void NotificationManager::CancelFor(NotificationChannel channel) {
    auto it = _scheduledNotifications.find(channel);
    if (it == _scheduledNotifications.end()) return;
    for (const auto& pending : it->second)
        if (pending && pending->notification.id) Wrapper().CancelNotification(*pending->notification.id);
    it->second.clear();
}

// Asks the wrapper directly instead of walking the lists, and also clears the sent flag, which
// CancelFor leaves alone.
void NotificationManager::CancelAll() {
    Wrapper().CancelAllNotifications();
    for (auto& [channel, list] : _scheduledNotifications) list.clear();
    if (Persist* persist = Persist::Instance()) persist->SetDidSendNotification(false);
}

// Cancelling first leaves this as the channel's one reminder from the current run. On the Default
// channel that also removes the daily reminders scheduled so far.
void NotificationManager::ScheduleFor(NotificationChannel channel, engine::SystemTime date) {
    CancelFor(channel);
    NotificationMessage message = GetRandomNotificationMessage(channel);
    SetReminder(true, date, message.title, message.body, channel, message.data);
}

// The same series as Background starts, but without the delay. Nothing is cancelled first, so the
// channel's list grows with each call.
void NotificationManager::ScheduleChannels() { StartCoroutine(ScheduleDaily(NotificationChannel::Default, 30, 20, 0)); }

// Records the first opening once; later calls change nothing, and no reminder is scheduled here.
void NotificationManager::CheckWelcomeNotification() {
    Persist* persist = Persist::Instance();
    if (persist && !persist->isGameOpenedOnce()) persist->SetIsGameOpenedOnce(true);
}

}  // namespace ZorvStudio::Managers
