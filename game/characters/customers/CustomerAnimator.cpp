/*
 * Sends animation triggers to the animator of whichever model the customer currently wears, and
 * looks after the drink it carries. Most triggers go through Fire, which also records the matching
 * state. GetRandomModel and OnEnvironmentChanged can replace the animator, so it is read afresh
 * for each use. The drink passes through _temp: DrinkRun fills it, DrinkPlace moves it to the
 * table and DrinkRemove shrinks it away.
 */
#include "game/characters/customers/CustomerAnimator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/customers/RandomCustomer.h"
#include "game/characters/customers/RandomModelOpener.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

using engine::Vector3;

// Without a RandomCustomer the animator already set stays in use, so a customer with one fixed
// model still works.
void CustomerAnimator::GetRandomModel() {
    RandomCustomer* look = randomCustomer.Get();
    if (!look) return;
    look->ResetMeshes();
    animator = look->GetRandomModelAnimator();
}

void CustomerAnimator::ResetForReuse() {
    state = CustomerAnimationState::Idle;
    velocityMultiplier = 1.0f;
    velocity = 0.0f;
    _temp = nullptr;
    if (auto* a = animator.Get()) a->Rebind();
}

void CustomerAnimator::SetIsCarrying(bool value) { SetBool(IsCarrying, value); }

// The index only selects which idle plays and triggers nothing, so AnyStopTrigger sets it before
// firing. Forcing the clap gives index 1.
void CustomerAnimator::GetRandomIdle(bool forceClap) {
    const int idle = forceClap ? 1 : engine::Random::Range(0, 5);
    if (auto* a = animator.Get()) a->SetInteger("RandomIdle", idle);
}

void CustomerAnimator::Fire(std::string_view trigger, CustomerAnimationState next) {
    SetTrigger(trigger);
    state = next;
}

void CustomerAnimator::AnyStopTrigger(bool forceClap) {
    GetRandomIdle(forceClap);
    Fire("AnyStop", CustomerAnimationState::AnyStop);
}

// Party guests stand about in a random idle instead of sitting, so state becomes AnyStop for them
// and Sit for the others.
void CustomerAnimator::SetSitting(bool useParty) {
    if (useParty) {
        GetRandomIdle(false);
        Fire("AnyStop", CustomerAnimationState::AnyStop);
        return;
    }
    Fire("Sit", CustomerAnimationState::Sit);
}

void CustomerAnimator::SetSitTable(bool useParty) {
    if (useParty) return AnyStopTrigger(false);
    Fire("SitTable", CustomerAnimationState::SitTable);
}

void CustomerAnimator::SetSitNormal(bool useParty) {
    if (useParty) return AnyStopTrigger(false);
    // Sent without Fire, so state keeps its previous value here, unlike in the party case.
    SetTrigger("SitNormal");
}

void CustomerAnimator::DanceTrigger() { Fire("Dance", CustomerAnimationState::Dance); }
void CustomerAnimator::EatTrigger() { Fire("Eat", CustomerAnimationState::Eat); }
void CustomerAnimator::BlowTrigger() { Fire("Blow", CustomerAnimationState::Blow); }
void CustomerAnimator::Move() { Fire("Move", CustomerAnimationState::Move); }
void CustomerAnimator::FinishEat() { Fire("FinishEat", CustomerAnimationState::FinishEat); }

void CustomerAnimator::ForceWalking() {
    // The multiplier stays at 0.7 after this call; ResetForReuse sets it back to 1.
    velocityMultiplier = 0.7f;
    Move();
    WalkVelocity();
}

namespace {

void ThrowEnvironment(EnvironmentType env) {
    throw std::out_of_range(engine::StrCat("environment: ", static_cast<int>(env), " is not an EnvironmentType"));
}

EnvironmentType CurrentEnvironment() {
    auto* game = Managers::GameManager::Instance();
    // With no GameManager the default environment is assumed, so the models still work without
    // one.
    return game ? game->currentEnvironment : EnvironmentType::Default;
}

}  // namespace

// The running animation starts even when there is no opener; the customer then carries nothing and
// the later drink calls return early.
void CustomerAnimator::DrinkRun() {
    Fire("DrinkRun", CustomerAnimationState::DrinkRun);
    RandomModelOpener* opener = randomModelOpener.Get();
    if (!opener) return;
    _temp = opener->OpenRandomModel();
    engine::Transform* hand = myHand.Get();
    if (RandomCustomer* look = randomCustomer.Get()) {
        const auto env = CurrentEnvironment();
        if (env != EnvironmentType::Default && env != EnvironmentType::Halloween) ThrowEnvironment(env);
        // A RandomCustomer supplies the hand of its own model, and myHand serves only when there
        // is none.
        hand = look->hand.Get();
    }
    engine::Transform& drink = *_temp.Get();
    drink.SetParent(hand, false);
    drink.SetLocalPosition(Vector3::zero);
    engine::DOLocalRotate(drink, Vector3::zero, 0.25f);
}

void CustomerAnimator::DrinkPlace(engine::Transform& place, engine::Transform& plt) {
    engine::Transform* drink = _temp.Get();
    if (!drink) return;
    // The drink joins the plate before it moves, so it no longer follows the hand. Turn and jump
    // both take 0.35 seconds and end together.
    drink->SetParent(&plt);
    engine::DORotate(*drink, Vector3::zero, 0.35f);
    engine::DOJump(*drink, place.position(), 0.6f, 1, 0.35f);
}

void CustomerAnimator::DrinkRemove() {
    engine::Transform* drink = _temp.Get();
    if (!drink) return;
    // The callback runs 0.3 seconds later, when any of these objects may be gone, so it holds
    // references and checks each one again.
    engine::Ref<engine::Transform> held = drink;
    engine::Ref<engine::Transform> home = transform();
    engine::Ref<RandomModelOpener> opener = randomModelOpener;
    engine::DOScale(*drink, 0.0f, 0.3f).SetEase(engine::Ease::InBack).OnComplete([held, home, opener] {
        if (auto* o = opener.Get()) o->transform()->SetParent(home.Get());
        if (auto* d = held.Get()) {
            d->gameObject()->SetActive(false);
            // The model is hidden, not destroyed. Its scale must go back to one, or it would still
            // be shrunk to nothing when next opened.
            d->SetLocalScale(Vector3::one);
        }
    });
}

void CustomerAnimator::ResetDrink() {
    if (auto* opener = randomModelOpener.Get()) opener->CloseAllModels();
}

// Hides the current model before choosing one for the environment, so that two are not shown at
// once. An environment without a case throws out_of_range. The base class is told last, when
// animator already points to the new model.
void CustomerAnimator::OnEnvironmentChanged() {
    if (auto* current = animator.Get()) current->gameObject()->SetActive(false);
    RandomCustomer* look = randomCustomer.Get();
    const auto env = CurrentEnvironment();
    engine::Animator* next = nullptr;
    switch (env) {
        case EnvironmentType::Halloween:
            next = look ? look->GetRandomHalloweenModelAnimator() : nullptr;
            break;
        case EnvironmentType::Default:
            next = look ? look->GetRandomModelAnimator() : nullptr;
            break;
        default:
            ThrowEnvironment(env);
    }
    if (next) {
        animator = next;
        next->gameObject()->SetActive(true);
    }
    CharacterAnimator::OnEnvironmentChanged();
}

}  // namespace Game::Scripts
