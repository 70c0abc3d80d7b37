/*
 * Carries an update notice in two forms: the text fields as they travel in JSON, and an enum
 * derived from one of them. The JSON functions are written by hand because the enum is computed on
 * reading and left out on writing.
 */
#pragma once
#include <stdexcept>
#include <string>

#include "engine/storage/EnumNames.h"
#include "sdk/utils/EnumExtensions.h"

namespace Vestrel {

// The back-end's update notice.
enum class UpdateType { Optional = 0, Soft = 1, Hard = 2 };
ZS_JSON_ENUM(UpdateType, {UpdateType::Optional, "Optional"}, {UpdateType::Soft, "Soft"}, {UpdateType::Hard, "Hard"})

struct AppUpdate {
    std::string updateType;  // the text as sent
    std::string appVersion;
    std::string title;
    std::string message;
    std::string imageUrl;
    // Read from `updateType` ignoring case once read; Optional for an empty or unknown text.
    Vestrel::UpdateType UpdateType = Vestrel::UpdateType::Optional;
};

// Writes only the five texts, so an update type this build does not know is passed on unchanged.
template <typename BasicJson>
void to_json(BasicJson& json, const AppUpdate& u) {
    json = BasicJson{{"updateType", u.updateType},
                     {"appVersion", u.appVersion},
                     {"title", u.title},
                     {"message", u.message},
                     {"imageUrl", u.imageUrl}};
}

template <typename BasicJson>
void from_json(const BasicJson& json, AppUpdate& u) {
    if (!json.is_object()) throw std::invalid_argument("AppUpdate is read from an object");
    // A missing key leaves its member as it was, while a key that is present goes through the JSON
    // library's own conversion.
    auto read = [&](const char* key, std::string& out) {
        if (auto it = json.find(key); it != json.end()) it->get_to(out);
    };
    read("updateType", u.updateType);
    read("appVersion", u.appVersion);
    read("title", u.title);
    read("message", u.message);
    read("imageUrl", u.imageUrl);
    // Runs after the text is read, as it depends on it: "HARD" gives UpdateType::Hard. An empty
    // text skips the conversion, so a fresh record stays Optional.
    if (!u.updateType.empty()) u.UpdateType = ToEnum<Vestrel::UpdateType>(u.updateType, true);
}

}  // namespace Vestrel
