#pragma once
// Values that cross the Android bridge: nothing, bool, 32- and 64-bit integers, double, text, a text
// array, or a native object.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/Json.h"

namespace engine {

class AndroidObject;

using BridgeValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, std::vector<std::string>,
                                 std::shared_ptr<AndroidObject>>;
using BridgeArgs = std::vector<BridgeValue>;

// The outcome of a bridge call: the value, or why there is none (the engine's bridge exception).
struct BridgeResult {
    BridgeValue value;
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
    // The text the call returned, or "" when it returned something else.
    std::string text() const;
    std::shared_ptr<AndroidObject> object() const;
};

// For the call record: objects read as "<object>".
Json BridgeValueJson(const BridgeValue& value);

}  // namespace engine
