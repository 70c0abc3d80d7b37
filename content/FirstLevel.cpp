#include "content/FirstLevel.h"

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelSettings.h"

namespace Game::Content {

namespace {

using namespace Game::Scripts;

// A placeholder level until the factory level is built: the level root and the main camera.
void BuildFirstLevel(engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("Level");
    root->AddComponent<Managers::Level>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera", root->transform());
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(engine::Vector3(0.0f, 20.0f, -20.0f));
    camera->transform()->SetEulerAngles(engine::Vector3(45.0f, 0.0f, 0.0f));
    camera->AddComponent<engine::Camera>();
}

}  // namespace

void RegisterFirstLevel(engine::Engine& engine) {
    auto settings = std::make_shared<Managers::LevelSettings>();
    settings->gameType = Managers::GameType::Idle;
    settings->totalLevelCount = 1;
    settings->sortedLevels = {std::string(kFirstLevelScene)};
    settings->allLevelSceneNames = {std::string(kFirstLevelScene)};
    engine.GetSubsystem<ZorvStudio::SettingsRegistry>().Register(std::string(Managers::LevelSettings::kAssetName), settings);
    engine.scenes().registry().Register(std::string(kFirstLevelScene), BuildFirstLevel);
}

}  // namespace Game::Content
