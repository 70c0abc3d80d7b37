#pragma once
// What a stand-in was asked, call by call with its parameters, for tests to read: the last
// kMaxCalls calls, so a long run's memory stays flat. Thread-safe.
// Secrets (SDK keys, app tokens) are kept out of the parameters; the stand-in that receives one
// offers its own accessor.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/TextRing.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

struct SdkCall {
    std::string name;
    Json parameters;  // an object
};

class CallRecord {
public:
    static constexpr size_t kMaxCalls = 1000;

    void Add(std::string_view name, const Json& parameters);
    void Add(std::string_view name);  // no parameters: {}
    // A call whose parameters `write(JsonWriter&)` writes as one object, straight into kept
    // storage: a call made in a steady frame allocates nothing.
    template <typename Write>
    void AddWritten(std::string_view name, Write&& write) {
        std::lock_guard lock(_mutex);
        BeginText(name);
        {
            JsonWriter writer(_text);
            write(writer);
        }
        _calls.Push(_text);
    }
    std::vector<SdkCall> all() const;
    // The calls of one name, in call order.
    std::vector<SdkCall> Named(std::string_view name) const;
    size_t Count(std::string_view name) const;
    std::optional<SdkCall> Last(std::string_view name) const;
    // Call names in order, handy for comparing sequences.
    std::vector<std::string> names() const;
    void Clear();

private:
    // Each call is kept as its name, a NUL and its parameters' JSON text; read back on demand.
    void BeginText(std::string_view name);
    static std::string_view NameOf(std::string_view text);
    static SdkCall Read(std::string_view text);

    mutable std::mutex _mutex;
    TextRing _calls{kMaxCalls};
    std::string _text;  // the call being kept
};

}  // namespace engine
