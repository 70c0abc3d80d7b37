/*
 * Keeps event parameters as typed key-value pairs and turns them into one JSON text, stored in
 * `values`. Setting a pair does not update that text: FixValues has to run afterwards, as ToJson
 * and EventPayload do. The usual bag is written straight to text, and one with a repeated key
 * takes a slower way through a JSON document.
 */
#include "sdk/data/Params.h"

#include "sdk/data/WireJson.h"

namespace Vestrel {

// Copies the pairs without looking for repeated keys; FixValues deals with those.
Params Params::New(const std::vector<std::pair<std::string, ParamValue>>& pairs) {
    Params params;
    params._keyValues = pairs;
    return params;
}

// Replaces the value in place when the key exists, so the pair keeps its position, and otherwise
// appends. The returned reference lets calls be chained.
Params& Params::Set(const std::string& key, ParamValue value) & {
    for (auto& [k, v] : _keyValues) {
        if (k != key) continue;
        v = std::move(value);
        return *this;
    }
    if (_keyValues.capacity() == 0) _keyValues.reserve(4);  // a bag holds a few pairs: room made once
    _keyValues.emplace_back(key, std::move(value));
    return *this;
}

// Replaces the whole custom text and leaves the pairs alone.
Params& Params::Set(std::string text) & {
    customData = std::move(text);
    return *this;
}

void Params::FixValues() {
    // A key given twice (Params::New takes pairs as they come) keeps its first place and its last
    // value, as the library's object does; that rare bag goes through a document.
    bool repeated = false;
    // Compares each key with those before it and stops at the first match; four distinct keys take
    // six comparisons, cheap for bags this small.
    for (size_t i = 0; i < _keyValues.size() && !repeated; ++i)
        for (size_t j = 0; j < i && !repeated; ++j) repeated = _keyValues[i].first == _keyValues[j].first;
    if (repeated) {
        ValuesThroughDocument();
        return;
    }
    std::string text;
    {
        // The inner scope ends the writer before the text it fills is moved into `values`. An
        // empty bag still gives an object, "{}".
        engine::JsonWriter writer(text);
        writer.BeginObject();
        for (const auto& [key, value] : _keyValues) {
            writer.Key(std::string_view(key));
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The last branch takes every remaining type as an integer, so a type that is
                    // not one needs a branch of its own. Keep the treatment in step with
                    // ValuesThroughDocument, or a value's text would depend on whether some key is
                    // repeated.
                    if constexpr (std::is_same_v<V, std::monostate>)
                        writer.Null();
                    else if constexpr (std::is_same_v<V, std::string>)
                        writer.String(v);
                    else if constexpr (std::is_same_v<V, bool>)
                        writer.Bool(v);
                    else if constexpr (std::is_same_v<V, float>)
                        writer.Float(ShortFloat(v));
                    else if constexpr (std::is_same_v<V, double>)
                        writer.Float(v);
                    else
                        writer.Int(v);
                },
                value);
        }
        writer.EndObject();
    }
    values = std::move(text);
}

std::string Params::ToJson() {
    // Rebuilds `values` first, so pairs set since the last call are in it when the bag is
    // converted.
    FixValues();
    engine::Json bag = *this;
    return bag.dump();
}

void Params::ValuesThroughDocument() {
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
        // Assigning to an existing key overwrites it, which makes the last value win: the pairs
        // a=1, b=2, a=3 end as {"a":3,"b":2}.
        object[key] = std::move(item);
    }
    values = object.dump();
}

}  // namespace Vestrel
