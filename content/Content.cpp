#include "content/Content.h"

#include "content/FirstLevel.h"
#include "content/SdkWiring.h"
#include "content/StartupScenes.h"
#include "engine/core/Engine.h"
#include "framework/core/app/ApplicationBehaviour.h"
#include "framework/core/app/ApplicationUtils.h"

namespace Game::Content {

void RegisterScenes(engine::Engine& engine) {
    engine.scenes().afterFirstSceneLoad.Attach([] {
        ZorvStudio::ApplicationBehaviour::Init();
        ZorvStudio::ApplicationUtils::RunOnStart();
    });
    WireSdk(engine);
    RegisterStartupScenes(engine);
    RegisterFirstLevel(engine);
}

std::string FirstSceneName() { return std::string(kSplashScene); }

}  // namespace Game::Content
