#pragma once
// The desktop's stand-in for the phone's application-utilities class behind the Android bridge: it
// answers the bundle version with this build's number, so the settings read "Version 1.4.1(N)".
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AndroidObject.h"

namespace App {

class DesktopApplicationUtils final : public engine::AndroidObject,
                                      public std::enable_shared_from_this<DesktopApplicationUtils> {
public:
    explicit DesktopApplicationUtils(std::string bundleVersion) : _bundleVersion(std::move(bundleVersion)) {}

    // Registers the class under the name the framework looks up, on the current platform's bridge.
    static std::shared_ptr<DesktopApplicationUtils> Register(std::string bundleVersion);

    std::optional<engine::BridgeValue> Call(std::string_view method, const engine::BridgeArgs& args) override;

private:
    std::string _bundleVersion;
};

}  // namespace App
