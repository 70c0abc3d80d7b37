/*
 * Declares two plain records, one held optionally inside the other, with JSON conversions for each
 * and memberwise equality.
 */
#pragma once
// A reminder's texts ("notification_messages"), and the data a scheduled reminder carries.
#include <optional>
#include <string>

#include "engine/storage/Json.h"

namespace ZorvStudio::RemoteConfigs {

struct NotificationData {
    std::string channelId;
    std::string messageIndex;
    std::string id;

    // Takes the text by value, so a temporary is moved in and not copied.
    void SetId(std::string value) { id = std::move(value); }
    bool operator==(const NotificationData&) const = default;
};

struct NotificationMessage {
    // Needed because the constructor below removes the implicit default one, and an empty record
    // is what a JSON read fills.
    NotificationMessage() = default;
    // Leaves id empty and data unset.
    NotificationMessage(std::string title, std::string body) : title(std::move(title)), body(std::move(body)) {}

    std::string title;
    std::string body;
    std::string id;
    std::optional<NotificationData> data;

    bool operator==(const NotificationMessage&) const = default;
};

void from_json(const engine::Json& json, NotificationData& value);
void to_json(engine::Json& json, const NotificationData& value);
void from_json(const engine::Json& json, NotificationMessage& value);
void to_json(engine::Json& json, const NotificationMessage& value);

}  // namespace ZorvStudio::RemoteConfigs
