/*
 * Routes class lookups, static calls, field reads and object calls to registered AndroidObject
 * instances, recording each request before it is answered. Failures come back as an empty value
 * with a Java-style error text instead of an exception. Find resolves the class, the object
 * answers by name, and Answer turns a missing answer into the error.
 */
#include "engine/platform/AndroidBridge.h"

#include <utility>

#include "engine/core/Strings.h"

namespace engine {
namespace {

Json ArgsJson(const BridgeArgs& args) {
    Json list = Json::array();
    for (const auto& arg : args) list.push_back(BridgeValueJson(arg));
    return list;
}

// The caller supplies the error text up front; it is used only when the object had no answer, and
// a present value gets an empty error.
BridgeResult Answer(std::optional<BridgeValue> value, std::string missing) {
    if (!value) return {BridgeValue{}, std::move(missing)};
    return {std::move(*value), {}};
}

}  // namespace

void AndroidBridge::RegisterClass(std::string className, std::shared_ptr<AndroidObject> fakeClass) {
    // Registering a name again replaces the earlier class.
    _classes[std::move(className)] = std::move(fakeClass);
}

std::shared_ptr<AndroidObject> AndroidBridge::Find(std::string_view className) const {
    auto it = _classes.find(className);
    return it == _classes.end() ? nullptr : it->second;
}

bool AndroidBridge::HasClass(std::string_view className) {
    // A class registered with a null pointer counts as not found, the same as in CallStatic and
    // GetStatic.
    bool found = Find(className) != nullptr;
    _calls.Add("FindClass", {{"class", className}, {"found", found}});
    return found;
}

BridgeResult AndroidBridge::CallStatic(std::string_view className, std::string_view method, const BridgeArgs& args) {
    _calls.Add("CallStatic", {{"class", className}, {"method", method}, {"args", ArgsJson(args)}});
    auto cls = Find(className);
    if (!cls) return {BridgeValue{}, StrCat("java.lang.ClassNotFoundException: ", className)};
    return Answer(cls->Call(method, args), StrCat("java.lang.NoSuchMethodError: ", className, ".", method));
}

BridgeResult AndroidBridge::GetStatic(std::string_view className, std::string_view field) {
    _calls.Add("GetStatic", {{"class", className}, {"field", field}});
    auto cls = Find(className);
    if (!cls) return {BridgeValue{}, StrCat("java.lang.ClassNotFoundException: ", className)};
    return Answer(cls->Get(field), StrCat("java.lang.NoSuchFieldError: ", className, ".", field));
}

BridgeResult AndroidBridge::Call(const BridgeValue& object, std::string_view method, const BridgeArgs& args) {
    _calls.Add("Call", {{"method", method}, {"args", ArgsJson(args)}});
    const auto* target = std::get_if<std::shared_ptr<AndroidObject>>(&object);
    // Covers both a value of another type, where get_if gives null, and an object pointer that is
    // itself null.
    if (!target || !*target)
        return {BridgeValue{}, StrCat("java.lang.NullPointerException: ", method, " on no object")};
    return Answer((*target)->Call(method, args), StrCat("java.lang.NoSuchMethodError: ", method));
}

BridgeValue AndroidBridge::currentActivity() const {
    // Without an activity the answer is a default value, not a null object pointer.
    if (!_activity) return BridgeValue{};
    return BridgeValue{_activity};
}

}  // namespace engine
