#pragma once
// An event's parameter bag: pairs in insertion order and a free text. Its JSON is
// {"values": "<the pairs as one JSON object text>", "customData": "<text>"}; `values` is fixed when
// ToJson runs (the payload runs it once when it is built).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/Json.h"

namespace Vestrel {

using ParamValue = std::variant<std::monostate, std::string, int, int64_t, float, double, bool>;

class Params {
public:
    std::string values;
    std::string customData;

    static Params New() { return Params(); }
    // A copy of the pairs.
    static Params New(const std::vector<std::pair<std::string, ParamValue>>& pairs);

    // Adds the pair or replaces the value of an existing key.
    Params& Set(const std::string& key, ParamValue value);
    Params& Set(const std::string& key, const char* value) { return Set(key, ParamValue(std::string(value))); }
    // The free text, sent as it is.
    Params& Set(std::string text);

    std::string ToJson();
    const std::vector<std::pair<std::string, ParamValue>>& pairs() const { return _keyValues; }

private:
    std::vector<std::pair<std::string, ParamValue>> _keyValues;
};

template <typename BasicJson>
void to_json(BasicJson& json, const Params& params) {
    json = BasicJson::object();
    json["values"] = params.values;
    json["customData"] = params.customData;
}

template <typename BasicJson>
void from_json(const BasicJson& json, Params& params) {
    if (auto it = json.find("values"); it != json.end()) it->get_to(params.values);
    if (auto it = json.find("customData"); it != json.end()) it->get_to(params.customData);
}

}  // namespace Vestrel
