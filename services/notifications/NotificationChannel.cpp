/*
 * Turns a reminder channel into two different strings: a lower-case id, used for the platform
 * channel and for finding its texts, and the enumerator's spelling, which is saved as the last
 * channel used.
 */
#include "services/notifications/NotificationChannel.h"

namespace ZorvStudio::Managers {

std::string NotificationChannelExtensions::GetChannelId(NotificationChannel channel) {
    switch (channel) {
        case NotificationChannel::Comeback:
            return "comeback";
        case NotificationChannel::DailyQuest:
            return "daily_quest";
        case NotificationChannel::DailyReward:
            return "daily_reward";
        case NotificationChannel::News:
            return "news";
        case NotificationChannel::Conditional:
            return "conditional";
        case NotificationChannel::Update:
            return "update";
        case NotificationChannel::Welcome:
            return "welcome";
        // Default itself lands here too; the text must stay equal to
        // NotificationManager::DefaultChannelId.
        default:
            return "default";
    }
}

std::string NotificationChannelExtensions::GetName(NotificationChannel channel) {
    // There is no default label, so a value outside the enumeration leaves the switch and is
    // returned as its number: 9 gives "9".
    switch (channel) {
        case NotificationChannel::Default:
            return "Default";
        case NotificationChannel::Comeback:
            return "Comeback";
        case NotificationChannel::DailyQuest:
            return "DailyQuest";
        case NotificationChannel::DailyReward:
            return "DailyReward";
        case NotificationChannel::News:
            return "News";
        case NotificationChannel::Conditional:
            return "Conditional";
        case NotificationChannel::Update:
            return "Update";
        case NotificationChannel::Welcome:
            return "Welcome";
    }
    return std::to_string(static_cast<int>(channel));
}

}  // namespace ZorvStudio::Managers
