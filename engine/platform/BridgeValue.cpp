/*
 * Reads a bridge result as text or as an object, and turns bridge values into JSON. Asking for the
 * wrong type gives an empty answer, not an exception.
 */
#include "engine/platform/BridgeValue.h"

#include <type_traits>

namespace engine {

std::string BridgeResult::text() const {
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : std::string();
}

// Null means either another type or a held null pointer.
std::shared_ptr<AndroidObject> BridgeResult::object() const {
    const auto* o = std::get_if<std::shared_ptr<AndroidObject>>(&value);
    return o ? *o : nullptr;
}

Json BridgeValueJson(const BridgeValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<AndroidObject>>) {
                return v ? Json("<object>") : Json(nullptr);
            } else {
                // Plain values convert directly; a text array becomes a JSON array.
                return Json(v);
            }
        },
        value);
}

}  // namespace engine
