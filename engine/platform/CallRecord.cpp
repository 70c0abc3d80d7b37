#include "engine/platform/CallRecord.h"

#include <utility>

namespace engine {

void CallRecord::Add(std::string name, Json parameters) {
    std::lock_guard lock(_mutex);
    _calls.push_back({std::move(name), std::move(parameters)});
    if (_calls.size() > kMaxCalls) _calls.pop_front();
}

std::vector<SdkCall> CallRecord::all() const {
    std::lock_guard lock(_mutex);
    return {_calls.begin(), _calls.end()};
}

std::vector<SdkCall> CallRecord::Named(std::string_view name) const {
    std::vector<SdkCall> found;
    std::lock_guard lock(_mutex);
    for (const auto& call : _calls)
        if (call.name == name) found.push_back(call);
    return found;
}

size_t CallRecord::Count(std::string_view name) const {
    size_t count = 0;
    std::lock_guard lock(_mutex);
    for (const auto& call : _calls)
        if (call.name == name) ++count;
    return count;
}

std::optional<SdkCall> CallRecord::Last(std::string_view name) const {
    std::lock_guard lock(_mutex);
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
        if (it->name == name) return *it;
    return std::nullopt;
}

std::vector<std::string> CallRecord::names() const {
    std::vector<std::string> names;
    std::lock_guard lock(_mutex);
    for (const auto& call : _calls) names.push_back(call.name);
    return names;
}

void CallRecord::Clear() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

}  // namespace engine
