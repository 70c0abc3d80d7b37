#pragma once
// A native object or class behind the Android bridge: it answers methods (a class, its static
// methods) and fields by name. On Linux there are none; FakeAndroidObject lets a test stand one in.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/BridgeValue.h"

namespace engine {

class AndroidObject {
public:
    virtual ~AndroidObject() = default;
    // Nothing when the object has no such method.
    virtual std::optional<BridgeValue> Call(std::string_view method, const BridgeArgs& args) = 0;
    virtual std::optional<BridgeValue> Get(std::string_view field) {
        (void)field;
        return std::nullopt;
    }
};

// A test's object: methods and fields registered by name.
class FakeAndroidObject final : public AndroidObject {
public:
    using Method = std::function<BridgeValue(const BridgeArgs& args)>;

    FakeAndroidObject& OnCall(std::string method, Method answer);
    // A method that always answers this value.
    FakeAndroidObject& Returns(std::string method, BridgeValue value);
    FakeAndroidObject& SetField(std::string field, BridgeValue value);

    std::optional<BridgeValue> Call(std::string_view method, const BridgeArgs& args) override;
    std::optional<BridgeValue> Get(std::string_view field) override;

private:
    std::map<std::string, Method, std::less<>> _methods;
    std::map<std::string, BridgeValue, std::less<>> _fields;
};

}  // namespace engine
