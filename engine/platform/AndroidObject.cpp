/*
 * Implements the fake object that answers method calls and field reads from two name-keyed maps.
 * The setters return the object so they can be chained, and setting a name again replaces its
 * answer.
 */
#include "engine/platform/AndroidObject.h"

#include <utility>

namespace engine {

FakeAndroidObject& FakeAndroidObject::OnCall(std::string method, Method answer) {
    _methods[std::move(method)] = std::move(answer);
    return *this;
}

FakeAndroidObject& FakeAndroidObject::Returns(std::string method, BridgeValue value) {
    // The lambda owns the value and hands out a copy on each call, ignoring the arguments.
    return OnCall(std::move(method), [value = std::move(value)](const BridgeArgs&) { return value; });
}

FakeAndroidObject& FakeAndroidObject::SetField(std::string field, BridgeValue value) {
    _fields[std::move(field)] = std::move(value);
    return *this;
}

std::optional<BridgeValue> FakeAndroidObject::Call(std::string_view method, const BridgeArgs& args) {
    auto it = _methods.find(method);
    // Calling an empty std::function would throw, so it is treated as a missing method.
    if (it == _methods.end() || !it->second) return std::nullopt;
    return it->second(args);
}

std::optional<BridgeValue> FakeAndroidObject::Get(std::string_view field) {
    auto it = _fields.find(field);
    if (it == _fields.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
