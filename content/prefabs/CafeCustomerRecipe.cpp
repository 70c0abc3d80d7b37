// The café customer: a path follower for the queue, a navigation agent for the walk to its seat
// and out, and one of four looks drawn when it comes in.
#include <array>
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/splines/SplineFollower.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/RandomCustomer.h"
#include "game/characters/customers/RandomModelOpener.h"

namespace Game::Content::Prefabs::Parts {

namespace {

using engine::Color;
using engine::Vector3;

// One look is built for each colour here, in this order, so the array's length sets how many looks
// RandomCustomer can draw from. It must keep at least one entry, because CafeCustomer reads the
// first look's hand without a check.
const std::array<Color, 4> kShirts = {Color(0.9f, 0.45f, 0.2f, 1.0f), Color(0.55f, 0.35f, 0.8f, 1.0f),
                                      Color(0.2f, 0.7f, 0.65f, 1.0f), Color(0.95f, 0.8f, 0.25f, 1.0f)};
const Color kSkin(0.98f, 0.8f, 0.66f, 1.0f);

// Makes a particle child 1.6 m up that stays silent until something plays it. It emits 12
// particles a second for 0.6 s, about 7 in all, and with a 0.8 s lifetime the last is gone about
// 1.4 s after the start.
engine::ParticleSystem* Burst(const std::string& name, engine::Transform* parent, Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* burst = go->AddComponent<engine::ParticleSystem>();
    burst->main.playOnAwake = false;
    burst->main.loop = false;
    // A short puff rising over the head.
    burst->main.duration = 0.6f;
    burst->main.startLifetime = 0.8f;
    burst->main.startSpeed = 0.8f;
    burst->main.startSize = 0.22f;
    // Negative gravity makes the particles drift upwards instead of falling.
    burst->main.gravityModifier = -0.1f;
    burst->main.startColor = color;
    burst->emission.rateOverTime = 12.0f;
    return burst;
}

}  // namespace

engine::Prefab CafeCustomer(const std::string& name) {
    // The name is captured by value because the builder can run long after this function has
    // returned.
    return engine::Prefab(name, [name](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // Inactive while the parts are added and linked; the last step switches the whole customer
        // on with its references in place.
        go->SetActive(false);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetEnabled(false);
        // Customers meet at seats, the queue's end and the exit; thin, and walking through one
        // another, none holds another off its spot.
        agent->SetRadius(0.1f);
        agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        agent->SetAcceleration(20.0f);
        agent->SetAngularSpeed(720.0f);
        auto* follower = go->AddComponent<engine::SplineFollower>();
        // Follower and agent both move this one transform, so both start disabled, and the one in
        // charge has to be enabled when its part of the walk begins.
        follower->SetEnabled(false);
        follower->applyRotation = true;

        auto* look = go->AddComponent<Scripts::RandomCustomer>();
        for (size_t k = 0; k < kShirts.size(); ++k) {
            engine::GameObject* person =
                engine::GameObject::Create(name + "Look" + std::to_string(k + 1), go->transform());
            Look(person, engine::PrimitiveShape::Capsule, {0.0f, 0.55f, 0.0f}, {0.6f, 0.55f, 0.6f}, kShirts[k]);
            Look(person, engine::PrimitiveShape::Sphere, {0.0f, 1.25f, 0.0f}, {0.38f, 0.38f, 0.38f}, kSkin);
            auto* animator = person->AddComponent<engine::Animator>();
            animator->SetEnabled(false);
            // The four hands share one name, so tell them apart by their PersonGroup and not by a
            // search by name.
            engine::Transform* hand = engine::GameObject::Create(name + "Hand", person->transform())->transform();
            hand->SetLocalPosition({0.3f, 0.8f, 0.25f});
            Scripts::RandomCustomer::PersonGroup group;
            group.animator = animator;
            group.hand = hand;
            look->personGroups.push_back(std::move(group));
        }
        auto* anim = go->AddComponent<Scripts::CustomerAnimator>();
        anim->randomCustomer = look;
        // A starting value: the hand of look 1, which holds until a look is drawn.
        anim->myHand = look->personGroups.front().hand;
        engine::GameObject* drinks = engine::GameObject::Create(name + "Drinks", go->transform());
        auto* opener = drinks->AddComponent<Scripts::RandomModelOpener>();
        engine::GameObject* cup = engine::GameObject::Create(name + "Cup", drinks->transform());
        Look(cup, engine::PrimitiveShape::Cylinder, Vector3::zero, {0.15f, 0.12f, 0.15f},
             Color(0.85f, 0.2f, 0.2f, 1.0f));
        // The cup and its parent are both inactive, so a new customer shows no drink, and both
        // must be on for the cup to be seen.
        cup->SetActive(false);
        opener->count = 1;
        opener->models = {cup};
        drinks->SetActive(false);
        anim->randomModelOpener = opener;

        auto* movement = go->AddComponent<Scripts::CustomerMovement>();
        // Movement and brain get the same agent, so a speed or enabled state set through one is
        // seen by the other.
        movement->agent = agent;
        movement->customerType = Scripts::Characters::CustomerType::Normal;
        auto* brain = go->AddComponent<Scripts::RoomCustomerBrain>();
        brain->customerMovement = movement;
        brain->splineController = follower;
        brain->customerAnimator = anim;
        brain->agent = agent;
        brain->customerType = Scripts::Characters::CustomerType::Normal;
        // Both bursts hang on the root and not on a look, so they work whichever of the four is
        // shown.
        brain->angryParticle = Burst(name + "Angry", go->transform(), Color(0.9f, 0.15f, 0.1f, 1.0f));
        brain->heartParticle = Burst(name + "Heart", go->transform(), Color(1.0f, 0.4f, 0.6f, 1.0f));
        go->SetActive(true);
        return go;
    });
}

}  // namespace Game::Content::Prefabs::Parts
