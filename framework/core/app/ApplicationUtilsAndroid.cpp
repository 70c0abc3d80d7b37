/*
 * Holds the native utility object in an engine subsystem and talks to it over the platform's
 * bridge. Init fills the pointer, getBundleVersion calls through it and Release empties it. They
 * all go through Current, so without an engine they do nothing or give an empty answer.
 */
#include "framework/core/app/ApplicationUtilsAndroid.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/PlatformSystem.h"

namespace ZorvStudio {

ApplicationUtilsAndroid* ApplicationUtilsAndroid::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<ApplicationUtilsAndroid>() : nullptr;
}

void ApplicationUtilsAndroid::Init() {
    ApplicationUtilsAndroid* self = Current();
    if (!self) return;
    engine::AndroidBridge& bridge = engine::PlatformSystem::Current().bridge();
    engine::BridgeResult made = bridge.CallStatic(kClassName, "create", {bridge.currentActivity()});
    // A failed call and a call that returns no object both end as null here; the log line below
    // tells them apart.
    std::shared_ptr<engine::AndroidObject> object = made.ok() ? made.object() : nullptr;
    if (!object) {
        engine::Log::Info(engine::StrCat("ApplicationUtils: no native utility (",
                                         made.ok() ? std::string("create returned no object") : made.error, ")"));
        // Drops the object of an earlier Init, so a failed one never leaves a stale object behind.
        self->_applicationUtils.reset();
        return;
    }
    self->_applicationUtils = std::move(object);
}

std::string ApplicationUtilsAndroid::getBundleVersion() {
    ApplicationUtilsAndroid* self = Current();
    if (!self || !self->_applicationUtils) return "";
    engine::BridgeResult version =
        engine::PlatformSystem::Current().bridge().Call(self->_applicationUtils, "getBundleVersion");
    // A failed call looks the same to the caller as having no object.
    return version.ok() ? version.text() : "";
}

bool ApplicationUtilsAndroid::hasUtilityObject() {
    ApplicationUtilsAndroid* self = Current();
    return self && self->_applicationUtils;
}

void ApplicationUtilsAndroid::Release() {
    if (ApplicationUtilsAndroid* self = Current()) self->_applicationUtils.reset();
}

}  // namespace ZorvStudio
