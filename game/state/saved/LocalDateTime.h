#pragma once
// A local wall-clock date and time as saved: "2026-12-26T07:50:25.123456789" (no zone; the
// value is already local).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/storage/Json.h"

namespace Game::Scripts {

struct LocalDateTime {
    engine::SystemTime value;

    LocalDateTime() = default;
    LocalDateTime(engine::SystemTime time) : value(time) {}
    operator engine::SystemTime() const { return value; }
    bool operator==(const LocalDateTime&) const = default;

    std::string ToText() const;
    static std::optional<LocalDateTime> Parse(std::string_view text);
};

void to_json(engine::Json& json, const LocalDateTime& date);
// Text that is not a date is refused, so the record keeps its value.
void from_json(const engine::Json& json, LocalDateTime& date);

}  // namespace Game::Scripts
