#pragma once
// Schedules the local reminders: 20 s (scaled) after start, one for each of the next 30 days at
// 20:00 local time, one a frame, each with a text from remote configuration ("notification_messages",
// key "1" of the channel) or the built-in message. Tells analytics when a reminder is scheduled
// (Send), delivered while the game runs (Receive) or tapped to open the game (Click).
//
// Every start schedules another 30; the wrapper replaces a pending one on the same channel and
// minute, so repeated starts on one day keep one reminder per day. Errors while scheduling,
// reading remote texts or parsing event data are swallowed; the fallback is the default message.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/routines/Routine.h"
#include "framework/core/app/ApplicationBehaviour.h"
#include "framework/core/events/Singleton.h"
#include "game/state/remote/NotificationMessage.h"
#include "services/notifications/NotificationChannel.h"

namespace ZorvStudio::Managers {

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr std::string_view kObjectName = "NotificationManager";
    static constexpr const char* DefaultChannelId = "default";
    static constexpr const char* ComebackChannelId = "comeback";
    static constexpr const char* DailyQuestChannelId = "daily_quest";
    static constexpr const char* DailyRewardChannelId = "daily_reward";
    static constexpr const char* NewsChannelId = "news";
    static constexpr const char* ConditionalChannelId = "conditional";
    static constexpr const char* UpdateChannelId = "update";
    static constexpr const char* WelcomeChannelId = "welcome";
    static constexpr const char* LogPrefix = "**NOTIFICATION** ";

    enum class EventState { Send = 0, Receive = 1, Click = 2, Launch = 3 };

    std::string smallIconName = "icon_0";
    std::string largeIconName = "icon_1";
    float schedulerDelay = 20.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetReminder(bool sendEvent, engine::SystemTime deliverTime, std::optional<std::string> title,
                     std::optional<std::string> body, NotificationChannel channel,
                     const std::optional<RemoteConfigs::NotificationData>& data);
    void ScheduleNotification(bool sendEvent, engine::SystemTime deliverTime, const std::string& title,
                              const std::string& body, NotificationChannel channel,
                              const std::optional<RemoteConfigs::NotificationData>& data,
                              std::optional<int> badgeNumber = std::nullopt, bool reschedule = false);
    engine::Routine ScheduleDaily(NotificationChannel channel, int forDays, int atHour, int atMinute);
    // Today's local date plus `forDays` days, at atHour:atMinute:00 local time.
    static engine::SystemTime CreateDateWithOffset(int forDays, int atHour, int atMinute);
    RemoteConfigs::NotificationMessage GetRandomNotificationMessage(const std::string& channelId);
    RemoteConfigs::NotificationMessage GetRandomNotificationMessage(NotificationChannel channel);

    void CancelFor(NotificationChannel channel);
    void CancelAll();
    void ScheduleFor(NotificationChannel channel, engine::SystemTime date);
    void ScheduleChannels();
    void CheckWelcomeNotification();
    void SendLaunchNotification() {}

    const RemoteConfigs::NotificationMessage& defaultNotificationMessage() const { return _defaultNotificationMessage; }
    const std::map<NotificationChannel, std::vector<std::shared_ptr<engine::PendingNotification>>>&
    scheduledNotifications() const {
        return _scheduledNotifications;
    }

private:
    void SetupChannels();
    void CheckLastNotification();
    engine::Routine Background();
    void SendEvent(const std::optional<std::string>& dataText, EventState state);
    void OnNotificationReceived(const engine::LocalNotification& notification);
    void OnApplicationStateChange(ApplicationBehaviour::State) {}

    std::map<NotificationChannel, std::vector<std::shared_ptr<engine::PendingNotification>>> _scheduledNotifications;
    RemoteConfigs::NotificationMessage _defaultNotificationMessage = DefaultMessage();
    engine::EventHandle _receivedHandle{};
    engine::EventHandle _stateHandle{};

    static RemoteConfigs::NotificationMessage DefaultMessage();
};

}  // namespace ZorvStudio::Managers
