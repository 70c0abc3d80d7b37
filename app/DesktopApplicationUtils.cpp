/*
 * Answers calls that reach it through the platform bridge by method name. One shared object is
 * both registered as the class and returned by "create".
 */
#include "app/DesktopApplicationUtils.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/core/app/ApplicationUtilsAndroid.h"

namespace App {

std::shared_ptr<DesktopApplicationUtils> DesktopApplicationUtils::Register(std::string bundleVersion) {
    auto utils = std::make_shared<DesktopApplicationUtils>(std::move(bundleVersion));
    engine::PlatformSystem::Current().bridge().RegisterClass(ZorvStudio::ApplicationUtilsAndroid::kClassName, utils);
    return utils;
}

std::optional<engine::BridgeValue> DesktopApplicationUtils::Call(std::string_view method, const engine::BridgeArgs&) {
    // shared_from_this needs a shared_ptr owner, which make_shared in Register provides. Other
    // names fall through to an empty optional.
    if (method == "create")
        return engine::BridgeValue{std::static_pointer_cast<engine::AndroidObject>(shared_from_this())};
    if (method == "getBundleVersion") return engine::BridgeValue{_bundleVersion};
    return std::nullopt;
}

}  // namespace App
