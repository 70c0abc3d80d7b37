#include "content/Content.h"

#include "content/audio/SoundTable.h"
#include "engine/audio/AudioSystem.h"

#include "content/FirstLevel.h"
#include "content/SdkWiring.h"
#include "content/StartupScenes.h"
#include "content/prefabs/RunnerRecipe.h"
#include "content/ui/VestrelSample.h"
#include "engine/core/Engine.h"
#include "framework/core/app/ApplicationBehaviour.h"
#include "framework/core/app/ApplicationUtils.h"

namespace Game::Content {

namespace {
bool g_levelReady = false;
}

void RegisterScenes(engine::Engine& engine, const std::string& dataFolder) {
    const std::string folder = dataFolder.empty() ? ContentDataFolder() : dataFolder;
    engine.scenes().afterFirstSceneLoad.Attach([] {
        ZorvStudio::ApplicationBehaviour::Init();
        ZorvStudio::ApplicationUtils::RunOnStart();
    });
    WireSdk(engine);
    RegisterStartupScenes(engine);
    // Silent until the app opens a device; the voices run either way.
    SoundTable::Shared().HandTo(engine.GetSubsystem<engine::AudioSystem>());
    g_levelReady = RegisterFirstLevel(engine, folder);
    // Scenes no level list names: the runner pieces and the SDK's sample screen.
    Prefabs::RegisterRunnerScene(engine, folder);
    Ui::RegisterVestrelSample(engine);
}

// Nothing when the level data failed: the game does not start a broken level.
std::string FirstSceneName() { return g_levelReady ? std::string(kSplashScene) : std::string(); }

}  // namespace Game::Content
