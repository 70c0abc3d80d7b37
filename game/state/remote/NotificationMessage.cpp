/*
 * Converts reminder texts and their attached data to and from JSON, the data as a nested object
 * under "data". The nested read and write go through the NotificationData overloads.
 */
#include "game/state/remote/NotificationMessage.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, NotificationData& value) {
    RequireObject(json, "NotificationData");
    ReadMember(json, "channelId", value.channelId);
    ReadMember(json, "messageIndex", value.messageIndex);
    ReadMember(json, "id", value.id);
}

void to_json(engine::Json& json, const NotificationData& value) {
    json = engine::Json::object();
    json["channelId"] = value.channelId;
    json["messageIndex"] = value.messageIndex;
    json["id"] = value.id;
}

void from_json(const engine::Json& json, NotificationMessage& value) {
    RequireObject(json, "NotificationMessage");
    ReadMember(json, "title", value.title);
    ReadMember(json, "body", value.body);
    ReadMember(json, "id", value.id);
    auto data = json.find("data");
    // A missing or null "data" leaves value.data as it was, so a record that already holds data
    // keeps it.
    if (data != json.end() && !data->is_null()) value.data = data->get<NotificationData>();
}

void to_json(engine::Json& json, const NotificationMessage& value) {
    json = engine::Json::object();
    json["title"] = value.title;
    json["body"] = value.body;
    json["id"] = value.id;
    // The key is written whether or not there is data.
    json["data"] = OptionalJson(value.data);
}

}  // namespace ZorvStudio::RemoteConfigs
