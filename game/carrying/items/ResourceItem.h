#pragma once
// A stackable good (dough, pizza, drink, money note) that storages and stacks parent to their
// slots and move with tweens. A pizza item owns the child models that show its stage on the line.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Tween.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/carrying/MaterialType.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class ResourceItem : public engine::MonoBehaviour {
public:
    enum class State { Idle = 0, Processing = 1, Collected = 2 };
    using ObjectRef = engine::Ref<engine::GameObject>;

    std::shared_ptr<Currency> currency;
    std::shared_ptr<Currency> defaultCurrency;
    std::shared_ptr<Currency> bakedCurrency;
    float currentY = 0.3f;  // height in a carried tower, which rises by half of it per item
    float defaultY = 0.3f;
    float rewardedY = 0.2f;
    bool pickable = false;
    int value = 1;
    int defaultValue = 0;  // the worth a reset pizza item starts again from
    std::vector<ObjectRef> unbakedModels;
    std::vector<ObjectRef> bakedModels;  // entry 1 is the margarita look
    std::vector<ObjectRef> pressModels;  // 0 raw dough ball, 1 pressed dough
    ObjectRef modelVip;
    ObjectRef modelNonVip;
    ObjectRef unbakedFolder;
    ObjectRef bakedFolder;
    std::vector<ObjectRef> pizzaBoxes;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<std::shared_ptr<engine::Material>> materials;  // Transparent, Passive, Active
    bool isPizza = false;
    bool isInAir = false;

    State CurrentState() const { return _state; }
    void SetCurrentState(State state) { _state = state; }
    // A copy handed out again by its pool is a fresh item: no magnet has it any more.
    void OnEnable() override { _state = State::Idle; }
    bool isPulsing() const { return _animLocked; }

    void TogglePizzaBox(bool state);
    // Pizza items only: back to a raw item for the next user.
    void SetDefaultSettings();
    void SetActiveModel(int index);
    void SetActivePressModel();
    void SetActiveBakedFolder();
    void SetMargaritaFalse();
    void SetFullBaked(int myValue);
    void SetRewardedPizza(int newValue);
    void RewardedStuffs(std::shared_ptr<Currency> newCurrency, engine::Transform& newTransform, int val);
    // Parented with zero local pose and unit scale.
    void SetPositionAndRotation(engine::Transform& newTransform);
    void SetBakedFolder(bool state);
    // Throws std::out_of_range naming "mt" for a value outside the four kinds.
    void SetMaterial(MaterialType mt);

    // A pulse of the normal model to endValue and back; ignored while one runs.
    void PlayScaleUp(float endValue, float duration);
    // The mini game's pulse of the whole item; at its end the item goes inactive and the game is told.
    void PlayScaleUp(IMotorMiniGame& manager, float endValue, float duration);
    // Shrinks to nothing over `duration` (InBack), then is destroyed `duration` later.
    void Destroy(float duration);

private:
    State _state = State::Idle;
    bool _animLocked = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
