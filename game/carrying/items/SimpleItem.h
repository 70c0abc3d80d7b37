#pragma once
// A pooled ground pickup (money, diamonds, tickets) that the money magnet takes. It comes from and
// goes back to the per-currency pickup pool.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/core/rendering/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/pools/IPoolPickup.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class SimpleItem : public engine::MonoBehaviour, public IPoolPickup {
public:
    int value = 0;
    std::shared_ptr<Currency> currency;
    engine::Ref<engine::Transform> folder;  // model parent that gets the random tilt
    engine::Ref<engine::Renderer> modelRenderer;
    std::shared_ptr<engine::Material> defaultMaterial;
    std::shared_ptr<engine::Material> goldMaterial;
    engine::Ref<engine::Behaviour> animatedMesh;  // IAnimatedMesh, optional
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool rendererStateOnReset = false;
    engine::Vector2 randomRotationXZ{20.0f, 17.0f};  // largest tilt in degrees about x and z

    PickupCurrency pickupCurrency() const override { return currency ? currency->id : PickupCurrency(); }

    void OnEnable() override;
    void PlayAnim();
    void SetRandomRotation();
    // The normal look when true, the gold one when false.
    void UseNormalModel(bool state);
    void SetCollider(bool state);
    void SetTrailRenderer(bool state);
    // Trail on, collider off, tweens stopped: the magnet flies it from here.
    void OnCollected();
    // Taken by a magnet and not yet back in the pool: no other magnet takes it.
    bool isBeingCollected() const { return _isBeingCollected; }
    // Back to the pickup pool: value 0, unparented under the pool, inactive.
    void ResetItem();

private:
    bool _isBeingCollected = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
