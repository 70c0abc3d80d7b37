/*
 * Moves a sauce worker between working and sleeping. Update counts unattended time and calls
 * OnSleep at the limit; a player or manager entering a trigger calls WakeUp. Both switch the
 * machine's sauce station, the worker manager's chef list, the animation and the sleep particles
 * together, then raise an event. The tutorial methods hurry the first sleep and guide the player
 * to it, and the balloon methods attach a prop to the hand.
 */
#include "game/buildings/machine/Saucer.h"

#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/buildings/BuildingSeams.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineInterfaces.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

namespace {

IOnboardingGuide* OnBoarding() { return BuildingSeams::Guide(/*quiet=*/true); }

constexpr float kAwakeEmission = 0.0f;
constexpr float kAsleepEmission = 8.0f;
constexpr float kTutorialNudge = 40.0f;

}  // namespace

void Saucer::Awake() {
    saucerTimer = 0.0f;
    isSleeping = false;
    if (engine::GameObject* hand = slapHand.Get()) hand->SetActive(false);
    ChangeEmission(kAwakeEmission);
}

void Saucer::Start() {
    if (auto* layers = Managers::LayerManager::Instance()) _playerLayerIndex = layers->GetPlayerIndex();
}

void Saucer::Update() {
    if (!isWorking) return;
    // Someone inside only freezes the count; the limit below is still checked. Entry has already
    // reset the timer, so the full wait starts when the last visitor leaves.
    if (!HasSomeoneInsideMe()) saucerTimer += engine::Time::deltaTime();
    if (saucerTimer >= saucerLazyTime) OnSleep();
}

void Saucer::OnSleep() {
    if (Machine* m = machine.Get()) m->SauceFalse(saucerIndex);
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kSleep);
    ChangeEmission(kAsleepEmission);
    if (auto* workers = WorkerManager::Instance()) workers->AddChef(transform());
    isSleeping = true;
    // Stops Update from calling OnSleep again every frame, as saucerTimer stays over the limit
    // until WakeUp resets it.
    isWorking = false;
    onSleep.Raise();
    // ReadyTutorial may have switched the triggers off, and without them nobody could step in to
    // wake the worker.
    SetTriggers(true);
}

bool Saucer::IsPlayer(const engine::Collider& other) const {
    return _playerLayerIndex >= 0 && other.gameObject()->layer() == _playerLayerIndex;
}

void Saucer::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        _hasPlayer = true;
        WakeUp();
    } else if (other.gameObject()->CompareTag(kManagerTag)) {
        _hasManager = true;
        WakeUp();
    }
}

void Saucer::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other))
        _hasPlayer = false;
    else if (other.gameObject()->CompareTag(kManagerTag))
        _hasManager = false;
}

void Saucer::WakeUp() {
    // Comes before the sleep test, so a visit to a worker who is awake also restarts the count.
    saucerTimer = 0.0f;
    if (!isSleeping) return;
    if (Machine* m = machine.Get()) m->SauceTrue(saucerIndex);
    isWorking = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(kIdle);
    if (engine::GameObject* hand = slapHand.Get()) hand->SetActive(true);
    ChangeEmission(kAwakeEmission);
    if (auto* workers = WorkerManager::Instance()) workers->RemoveChef(transform());
    isSleeping = false;
    onWakeUp.Raise();
}

// Turns the sauce station on without touching the sleep state or the timer.
void Saucer::OnPersistComplete() {
    if (Machine* m = machine.Get()) m->SauceTrue(saucerIndex);
}

void Saucer::SetTriggers(bool state) {
    for (const auto& ref : triggers)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(state);
}

void Saucer::ReadyTutorial() {
    // Brings sleep closer: with a timer of 3 and the default limit of 10, 43 passes it on the next
    // working Update. A limit of 60 would leave 17 seconds.
    saucerTimer += kTutorialNudge;
    _hasTutorial = true;
    // With the triggers off, a new visitor cannot reset the timer before the worker falls asleep.
    SetTriggers(false);
}

void Saucer::OnSleepTutorial() {
    if (!_hasTutorial || isTutorialDisabled) return;
    if (IOnboardingGuide* onBoarding = OnBoarding()) {
        onBoarding->AddTarget(transform(), 3.0f, 1.5f, true, true);
        onBoarding->SetArrowsActivity(false, true, nullptr);
        onBoarding->SetTempTutorial(true, transform());
    }
    SetTriggers(true);
}

void Saucer::OnWakeUpTutorial() {
    if (!_hasTutorial) return;
    if (IOnboardingGuide* onBoarding = OnBoarding()) {
        onBoarding->SetAllArrowsActivity(false);
        onBoarding->SetTempTutorial(false, nullptr);
    }
    // Ends the tutorial, so later sleeps and wake-ups show no guidance until ReadyTutorial runs
    // again.
    _hasTutorial = false;
}

void Saucer::ChangeEmission(float value) {
    if (engine::ParticleSystem* ps = sleepParticle.Get()) ps->emission.rateOverTime = value;
}

void Saucer::OnBalloonAnimationStarted() {
    engine::GameObject* balloon = balloonObject.Get();
    engine::Transform* hand = handPoint.Get();
    if (balloon) {
        balloon->SetActive(true);
        // Restores the full size, since OnBalloonAnimationEnded shrinks the balloon to 0.
        balloon->transform()->SetLocalScale(engine::Vector3(100.0f, 100.0f, 100.0f));
    }
    if (transformFollower)
        if (auto* follower = Managers::LinkedAs<ITransformFollower>(transformFollower, "Saucer.transformFollower"))
            follower->SetTarget(hand);
    if (balloon && hand) balloon->transform()->SetPosition(hand->position());
    if (Machine* m = machine.Get()) m->OnBalloonAnimationStarted();
}

void Saucer::OnBalloonAnimationEnded() {
    if (transformFollower)
        if (auto* follower = Managers::LinkedAs<ITransformFollower>(transformFollower, "Saucer.transformFollower"))
            follower->SetTarget(transformFollower.Get()->transform());
    engine::GameObject* balloon = balloonObject.Get();
    if (!balloon) return;
    // The tween finishes 0.25 seconds later, and the balloon may be destroyed by then, so the
    // callback checks a reference.
    engine::Ref<engine::GameObject> ref(balloon);
    engine::DOScale(*balloon->transform(), 0.0f, 0.25f).OnComplete([ref] {
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    });
}

}  // namespace Game::Scripts
