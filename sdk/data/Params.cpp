#include "sdk/data/Params.h"

#include "sdk/data/WireJson.h"

namespace Vestrel {

Params Params::New(const std::vector<std::pair<std::string, ParamValue>>& pairs) {
    Params params;
    params._keyValues = pairs;
    return params;
}

Params& Params::Set(const std::string& key, ParamValue value) {
    for (auto& [k, v] : _keyValues) {
        if (k != key) continue;
        v = std::move(value);
        return *this;
    }
    _keyValues.emplace_back(key, std::move(value));
    return *this;
}

Params& Params::Set(std::string text) {
    customData = std::move(text);
    return *this;
}

std::string Params::ToJson() {
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : _keyValues) {
        engine::Json item;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    item = nullptr;
                } else if constexpr (std::is_same_v<V, float>) {
                    item = ShortFloat(v);
                } else {
                    item = v;
                }
            },
            value);
        object[key] = std::move(item);
    }
    values = object.dump();
    engine::Json bag = *this;
    return bag.dump();
}

}  // namespace Vestrel
