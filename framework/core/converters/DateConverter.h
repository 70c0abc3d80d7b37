#pragma once
// Reads and writes date-times (UTC time points) as JSON text: under the format it was made with,
// in the invariant culture, or as ISO 8601 ("2026-12-26T07:50:25.5Z"; offsets are taken off,
// fractions and seconds optional). Text that does not read keeps the value the field already
// had and is logged.
#include <optional>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"
#include "framework/core/converters/DateTimeFormat.h"

namespace ZorvStudio {

class DateConverter {
public:
    DateConverter() = default;
    // Throws std::invalid_argument for a format DateTimeFormat refuses.
    explicit DateConverter(std::string_view dateTimeFormat) : _format(DateTimeFormat(dateTimeFormat)) {}

    // True when `existing` took the token's value.
    bool Read(const engine::Json& token, engine::SystemTime& existing) const;
    engine::FieldRead ReadField(const engine::Json& object, std::string_view key, engine::SystemTime& existing) const;
    engine::Json Write(engine::SystemTime value) const;

    std::optional<engine::SystemTime> Parse(std::string_view text) const;
    std::string Format(engine::SystemTime value) const;

private:
    std::optional<DateTimeFormat> _format;  // none: ISO
};

}  // namespace ZorvStudio
