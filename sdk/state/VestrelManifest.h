#pragma once

namespace Vestrel {

struct VestrelManifest {
    static constexpr const char* SdkTag = "VestrelSDK";
    static constexpr const char* SdkBundle = "com.zorvstudio.vestrelsdk";
    static constexpr const char* SdkVersion = "0.0.2";
    // The object the native part addresses its messages to.
    static constexpr const char* MessageObjectName = "Vestrel";
};

}  // namespace Vestrel
