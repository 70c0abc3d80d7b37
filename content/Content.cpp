#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/app/ApplicationBehaviour.h"
#include "framework/core/app/ApplicationUtils.h"

namespace Game::Content {

void RegisterScenes(engine::Engine& engine) {
    engine.scenes().afterFirstSceneLoad.Attach([] {
        ZorvStudio::ApplicationBehaviour::Init();
        ZorvStudio::ApplicationUtils::RunOnStart();
    });
    // The boot scene holds the managers; it grows as the game's subsystems land.
    engine.scenes().registry().Register("Initialize", [](engine::Scene) { engine::GameObject::Create("Managers"); });
}

std::string FirstSceneName() { return "Initialize"; }

}  // namespace Game::Content
