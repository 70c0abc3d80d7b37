#pragma once
// The reminder channels and their ids; any other value gives "default".
#include <string>

namespace ZorvStudio::Managers {

enum class NotificationChannel {
    Default = 0,
    Comeback = 1,
    DailyQuest = 2,
    DailyReward = 3,
    News = 4,
    Conditional = 5,
    Update = 6,
    Welcome = 7,
};

inline constexpr NotificationChannel kNotificationChannels[] = {
    NotificationChannel::Default,     NotificationChannel::Comeback, NotificationChannel::DailyQuest,
    NotificationChannel::DailyReward, NotificationChannel::News,     NotificationChannel::Conditional,
    NotificationChannel::Update,      NotificationChannel::Welcome};

struct NotificationChannelExtensions {
    static std::string GetChannelId(NotificationChannel channel);
    // The enumeration's name ("Default"), as the preferences keep the last channel.
    static std::string GetName(NotificationChannel channel);
};

}  // namespace ZorvStudio::Managers
