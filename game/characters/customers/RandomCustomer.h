#pragma once
// Dresses a customer once from its alternative person models, clothes shown by chance and sets of
// accessories of which one is worn, and hands out the chosen look's animator.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Scripts {

class RandomCustomer : public engine::Behaviour {
public:
    static constexpr int MaxRatio = 10;

    struct ClothGroup {
        std::vector<engine::Ref<engine::Renderer>> renderers;
        int ratio = 0;  // 0 and 10 are always worn
    };
    struct PairedGroup {
        std::vector<engine::Ref<engine::GameObject>> items;
    };
    struct PersonGroup {
        std::vector<ClothGroup> clothGroup;
        std::vector<PairedGroup> pairedGroups;
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::Transform> hand;
    };

    engine::Ref<engine::Transform> hand;
    bool destroyUnusedObjects = true;
    engine::Ref<engine::Behaviour> halloweenCharacterController;  // IHalloweenCharacter
    std::vector<PersonGroup> personGroups;

    // The look's animator, dressing the customer on first use.
    engine::Animator* GetRandomModelAnimator();
    void SelectRandomModelGroup();
    void ResetMeshes();
    // The seasonal look's animator, pooled and attached on first use.
    engine::Animator* GetRandomHalloweenModelAnimator();

private:
    void DestroyUnusedObjects();

    bool _isInitialized = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _halloweenAnimator;
};

}  // namespace Game::Scripts
