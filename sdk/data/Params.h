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
#include "engine/storage/JsonWriter.h"

namespace Vestrel {

using ParamValue = std::variant<std::monostate, std::string, int, int64_t, float, double, bool>;

class Params {
public:
    std::string values;
    std::string customData;

    static Params New() { return Params(); }
    // A copy of the pairs.
    static Params New(const std::vector<std::pair<std::string, ParamValue>>& pairs);

    // Adds the pair or replaces the value of an existing key. On a temporary (Params::New().Set(...))
    // the chain hands the bag on by move, so passing it to an event copies nothing.
    Params& Set(const std::string& key, ParamValue value) &;
    Params& Set(const std::string& key, const char* value) & { return Set(key, ParamValue(std::string(value))); }
    Params&& Set(const std::string& key, ParamValue value) && { return std::move(Set(key, std::move(value))); }
    Params&& Set(const std::string& key, const char* value) && { return std::move(Set(key, value)); }
    // The free text, sent as it is.
    Params& Set(std::string text) &;
    Params&& Set(std::string text) && { return std::move(Set(std::move(text))); }

    std::string ToJson();
    // Fixes `values` from the pairs, as ToJson does, without building the bag's own text.
    void FixValues();
    const std::vector<std::pair<std::string, ParamValue>>& pairs() const { return _keyValues; }

private:
    void ValuesThroughDocument();
    std::vector<std::pair<std::string, ParamValue>> _keyValues;
};

template <typename BasicJson>
void to_json(BasicJson& json, const Params& params) {
    json = BasicJson::object();
    json["values"] = params.values;
    json["customData"] = params.customData;
}

// Written straight to text, as to_json writes it.
inline void ZsWriteJson(engine::JsonWriter& writer, const Params& params) {
    writer.BeginObject();
    writer.Key("values");
    writer.String(params.values);
    writer.Key("customData");
    writer.String(params.customData);
    writer.EndObject();
}

template <typename BasicJson>
void from_json(const BasicJson& json, Params& params) {
    if (auto it = json.find("values"); it != json.end()) it->get_to(params.values);
    if (auto it = json.find("customData"); it != json.end()) it->get_to(params.customData);
}

}  // namespace Vestrel
