#pragma once
// The engine's bridge to Android classes (the mobile engine's Java class and object wrappers):
// class lookups, static methods and fields, methods of returned objects, and the current activity.
// On Linux no class is found: every call is recorded and answers none with an error text. A test
// registers a fake class (FakeAndroidObject) to answer static methods. Main thread only.
//
//   auto made = bridge.CallStatic("com.example.Utils", "create", {bridge.currentActivity()});
//   if (!made.ok()) Log::Info(made.error);
//   auto version = bridge.Call(made.value, "getBundleVersion");
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/AndroidObject.h"
#include "engine/platform/BridgeValue.h"
#include "engine/platform/CallRecord.h"

namespace engine {

class AndroidBridge {
public:
    // Tests: the class answers lookups and static calls under that name.
    void RegisterClass(std::string className, std::shared_ptr<AndroidObject> fakeClass);
    void SetCurrentActivity(std::shared_ptr<AndroidObject> activity) { _activity = std::move(activity); }

    bool HasClass(std::string_view className);
    BridgeResult CallStatic(std::string_view className, std::string_view method, const BridgeArgs& args = {});
    BridgeResult GetStatic(std::string_view className, std::string_view field);
    // A method of an object a call returned.
    BridgeResult Call(const BridgeValue& object, std::string_view method, const BridgeArgs& args = {});
    // The running activity; none on Linux.
    BridgeValue currentActivity() const;

    const CallRecord& calls() const { return _calls; }

private:
    std::shared_ptr<AndroidObject> Find(std::string_view className) const;

    std::map<std::string, std::shared_ptr<AndroidObject>, std::less<>> _classes;
    std::shared_ptr<AndroidObject> _activity;
    CallRecord _calls;
};

}  // namespace engine
