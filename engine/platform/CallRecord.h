#pragma once
// What a stand-in was asked, call by call with its parameters, for tests to read: the last
// kMaxCalls calls, so a long run's memory stays flat. Thread-safe.
// Secrets (SDK keys, app tokens) are kept out of the parameters; the stand-in that receives one
// offers its own accessor.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace engine {

struct SdkCall {
    std::string name;
    Json parameters;  // an object
};

class CallRecord {
public:
    static constexpr size_t kMaxCalls = 1000;

    void Add(std::string name, Json parameters = Json::object());
    std::vector<SdkCall> all() const;
    // The calls of one name, in call order.
    std::vector<SdkCall> Named(std::string_view name) const;
    size_t Count(std::string_view name) const;
    std::optional<SdkCall> Last(std::string_view name) const;
    // Call names in order, handy for comparing sequences.
    std::vector<std::string> names() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::deque<SdkCall> _calls;
};

}  // namespace engine
