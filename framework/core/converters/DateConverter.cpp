/*
 * Converts between JSON strings and time points with either the caller's format or a short list of
 * ISO ones. Reading goes from ReadField through Read to Parse, and the target is assigned only
 * after the text has parsed. Writing goes from Write to Format.
 */
#include "framework/core/converters/DateConverter.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

namespace {

// Written with the first; read with any, so the seconds and the fraction may be left out.
const std::array<DateTimeFormat, 3>& IsoFormats() {
    // Built on the first call and then shared, so the patterns are not split into tokens again for
    // each value.
    static const std::array<DateTimeFormat, 3> formats = {
        DateTimeFormat("yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFFFK"),
        DateTimeFormat("yyyy'-'MM'-'dd'T'HH':'mmK"),
        DateTimeFormat("yyyy'-'MM'-'dd"),
    };
    return formats;
}

}  // namespace

std::optional<engine::SystemTime> DateConverter::Parse(std::string_view text) const {
    if (_format) return _format->Parse(text);
    // The first format that takes the whole text wins. "2026-12-26" fails the first two and reads
    // under the third as midnight UTC.
    for (const DateTimeFormat& format : IsoFormats())
        if (auto time = format.Parse(text)) return time;
    return std::nullopt;
}

std::string DateConverter::Format(engine::SystemTime value) const {
    return _format ? _format->Format(value) : IsoFormats()[0].Format(value);
}

bool DateConverter::Read(const engine::Json& token, engine::SystemTime& existing) const {
    auto time = token.is_string() ? Parse(token.get_ref<const std::string&>()) : std::nullopt;
    if (!time) {
        // With the replace handler, invalid UTF-8 in the token cannot make dump throw while the
        // warning is being built.
        std::string shown = token.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        // 61 bytes and the three dots keep the shown value at 64.
        if (shown.size() > 64) shown = shown.substr(0, 61) + "...";
        engine::Log::Warning(engine::StrCat("DateConverter: ", shown, " is not a date in the format \"",
                                            _format ? _format->pattern() : "ISO 8601",
                                            "\"; the field keeps its value"));
        return false;
    }
    existing = *time;
    return true;
}

engine::FieldRead DateConverter::ReadField(const engine::Json& object, std::string_view key,
                                           engine::SystemTime& existing) const {
    if (!object.is_object()) return engine::FieldRead::Absent;
    auto it = object.find(key);
    if (it == object.end()) return engine::FieldRead::Absent;
    return Read(*it, existing) ? engine::FieldRead::Read : engine::FieldRead::Mismatch;
}

engine::Json DateConverter::Write(engine::SystemTime value) const { return engine::Json(Format(value)); }

}  // namespace ZorvStudio
