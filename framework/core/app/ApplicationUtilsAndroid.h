#pragma once
// The Android side of the application facts: the maker's native utility object, which knows the
// bundle version. On other platforms (and on Linux) the class is not found and the version is empty.
#include <memory>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {
class AndroidObject;
class Engine;
}  // namespace engine

namespace ZorvStudio {

class ApplicationUtilsAndroid final : public engine::Subsystem {
public:
    static constexpr const char* kClassName = "com.zorvstudio.sdk.ApplicationUtils";

    explicit ApplicationUtilsAndroid(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

    // Creates the utility object for the current activity; a failure is logged and leaves none.
    static void Init();
    // "" without the utility object.
    static std::string getBundleVersion();
    static bool hasUtilityObject();
    // Lets the native object go (the application is quitting).
    static void Release();

private:
    static ApplicationUtilsAndroid* Current();
    std::shared_ptr<engine::AndroidObject> _applicationUtils;
};

}  // namespace ZorvStudio
