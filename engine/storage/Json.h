#pragma once
// The engine's one JSON type. Objects keep insertion order, so what we write comes out in
// declaration order and what we read is walked in document order.
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
