#pragma once
// The decor themes: applies the current theme's objects, ground material and wall, door and
// table textures, and switches between the two themes from its button.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/core/events/Singleton.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/EnvironmentType.h"

namespace Game::Scripts {

struct EnvironmentGroup {
    EnvironmentType type = EnvironmentType::Default;
    std::vector<engine::Ref<engine::GameObject>> openObjects;
    std::vector<engine::Ref<engine::Renderer>> openRenderers;
    std::shared_ptr<engine::Material> planeMaterial;
    std::shared_ptr<engine::Material> backgroundMaterial;
    engine::Texture wall1, wall2, wall3, wall4, door, table;
    engine::Sprite sprite;  // the theme's button picture
    float tileMapMultiplier = 0.0f;
};

class EnvironmentChanger : public ZorvStudio::Singleton<EnvironmentChanger> {
public:
    static constexpr std::string_view kObjectName = "EnvironmentChanger";
    static constexpr std::string_view ID = "button";
    static constexpr std::string_view DefaultID = "env";
    static constexpr std::string_view HalloweenID = "halloween";
    static constexpr std::string_view kMainTex = "_MainTex";

    std::vector<EnvironmentGroup> environmentGroups;
    std::vector<engine::Ref<engine::Renderer>> backgroundRenderers;
    std::vector<engine::Ref<engine::Renderer>> wall1Renderers, wall2Renderers, wall3Renderers, wall4Renderers;
    std::vector<engine::Ref<engine::Renderer>> tableRenderers, doorRenderers;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    float delay = 0.7f;
    // Designer values that nothing reads.
    engine::Ref<engine::ParticleSystem> halloweenParticle;
    float particleDuration = 0.6f;
    engine::Vector4 liftValue{0.73f, -0.27f, 0.58f, 0.0f};
    engine::Vector4 gainValue{0.69f, 1.18f, 0.18f, 0.0f};
    int intensityValue = -75;
    engine::Event<> onEnvironmentChanged;

    void RegisterInstance() override;

    // The current theme's group (built on first use); an empty one when the theme has none.
    const EnvironmentGroup& GetEnvironmentGroup();
    void UpdateGround();
    // Binds the button and applies the saved theme.
    void InitButtonData();
    void OnButtonClicked() { TryToggleEnvironment(); }
    void TryToggleEnvironment();
    void SetRelatedAssets(EnvironmentType envType);
    void SendEvent(const std::string& str, Managers::EventOutcome outcome, std::optional<int> level);
    void RemoveNullItems();

    bool isChanging() const { return _changeLock; }

private:
    void BuildTable();
    engine::Routine ChangeRoutine(EnvironmentType next);

    std::map<EnvironmentType, EnvironmentGroup> _environmentDic;  // copies, taken once
    bool _tableBuilt = false;
    bool _changeLock = false;
};

}  // namespace Game::Scripts
