/*
 * Plays out a worker's falling asleep and being woken inside a running test engine, and checks
 * what each change does to the machine, the animator, the snoring particles, the worker manager
 * and the sound. The main fixture builds three workers on one machine and leaves starting to the
 * test, so fields can still be changed first. Tests then move time with Run or Step and call the
 * trigger, sleep and wake methods directly instead of going through physics. The last fixture adds
 * a level, so that entering a sub-mode can silence both snoring and slaps.
 */
#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"
#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/buildings/machine/MachineInterfaces.h"
#include "game/buildings/machine/Saucer.h"
#include "game/buildings/machine/SaucersArea.h"
#include "game/buildings/machine/SlapHand.h"
#include "game/buildings/machine/SleepSoundManager.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/PersistManager.h"

namespace machine_testing {
namespace {

// Keeps the last target it was given, so a test can read back what the saucer asked it to follow.
// The target is null until the first SetTarget.
class FakeFollower : public engine::Behaviour, public ITransformFollower {
public:
    engine::Transform* target = nullptr;
    void SetTarget(engine::Transform* t) override { target = t; }
};

// The pointers are to objects that live in the engine. The saucers, snores and animators lists are
// filled in step, so index i means the same worker in all three, and they must be cleared whenever
// the engine is replaced.
class SaucerTest : public MachineTest {
protected:
    WorkerManager* workers = nullptr;
    std::vector<Saucer*> saucers;
    std::vector<engine::ParticleSystem*> snores;
    std::vector<engine::Animator*> animators;
    Game::Scripts::Managers::PersistManager* prefs = nullptr;
    // Stays null unless BuildWorkers is asked for sound. Plays reads it without a check, so it may
    // be used only in tests that call BuildWorkers(true).
    engine::AudioSource* effects = nullptr;
    // Summed over the three workers, as is the wake count: when all of them fall asleep together
    // it goes from 0 to 3.
    int sleeps = 0;
    int wakes = 0;

    void BuildWorkers(bool withSound = false) {
        Build();
        engine::GameObject* wm = engine::GameObject::Create("WorkerManager");
        workers = wm->AddComponent<WorkerManager>();
        if (withSound) {
            engine::GameObject* p = engine::GameObject::Create("Preferences");
            prefs = p->AddComponent<Game::Scripts::Managers::PersistManager>();
            engine::GameObject* go = engine::GameObject::Create("Sound");
            // The object is off while its audio source and clip list are filled in and is switched
            // on afterwards, so the sound manager first becomes active with both already set.
            go->SetActive(false);
            auto* sound = go->AddComponent<Game::Scripts::Managers::SoundManager>();
            effects = go->AddComponent<engine::AudioSource>();
            sound->audioSource = effects;
            // The clip names double as the keys that Plays counts by. At 0.1 s each clip is far
            // shorter than the gap between two snores.
            sound->sounds = {{"sleep", engine::AudioClip::Create("sleep", 0.1f)},
                             {"slap", engine::AudioClip::Create("slap", 0.1f)}};
            go->SetActive(true);
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Saucer" + std::to_string(i), root->transform());
            auto* s = go->AddComponent<Saucer>();
            s->machine = machine;
            // Ties the worker to its place on the machine: the state of saucers[1] is read back
            // with IsSauceOn(1).
            s->saucerIndex = i;
            // The idle timer sends only a working worker to sleep. A test that wants to pick the
            // moment itself clears this flag again before Start.
            s->isWorking = true;
            s->sleepParticle =
                engine::GameObject::Create("Snore", go->transform())->AddComponent<engine::ParticleSystem>();
            s->animator = go->AddComponent<engine::Animator>();
            s->slapHand = engine::GameObject::Create("Slap", go->transform());
            s->slapHand.Get()->SetActive(false);
            auto* extra = engine::GameObject::Create("Extra", go->transform())->AddComponent<engine::BoxCollider>();
            // Starts disabled, so a test can tell that falling asleep is what enabled it.
            extra->SetEnabled(false);
            s->triggers.emplace_back(extra);
            s->onSleep.Attach([this] { ++sleeps; });
            s->onWakeUp.Attach([this] { ++wakes; });
            saucers.push_back(s);
            snores.push_back(s->sleepParticle.Get());
            animators.push_back(s->animator.Get());
        }
    }
    // Makes the collider of a visitor with the manager's tag. Tests hand it to OnTriggerEnter and
    // OnTriggerExit themselves, so its position does not matter.
    engine::BoxCollider* Manager() {
        engine::GameObject* go = engine::GameObject::Create("Manager");
        go->SetTag("ManagerWorker");
        return go->AddComponent<engine::BoxCollider>();
    }
    // Counts how often a clip was played since the sound object was made. The count is never
    // reset, so each expectation in a test is a running total.
    size_t Plays(const std::string& clip) const {
        size_t n = 0;
        for (const auto& p : effects->recentPlays()) n += p.clip == clip ? 1 : 0;
        return n;
    }
};

TEST_F(SaucerTest, AWorkerLeftAloneFallsAsleepAfterTenSeconds) {
    BuildWorkers();
    Start();
    // Stops just short of the ten seconds; the next 0.2 s brings the total to 10.1 s and over the
    // limit.
    Run(9.9f);
    EXPECT_FALSE(saucers[1]->isSleeping);
    Run(0.2f);
    Saucer& s = *saucers[1];
    EXPECT_TRUE(s.isSleeping);
    EXPECT_FALSE(s.isWorking);
    // Sleeping takes the worker off the line as well: the machine must see this place as switched
    // off, not just the worker's own flags changed.
    EXPECT_FALSE(machine->IsSauceOn(1));
    EXPECT_FLOAT_EQ(snores[1]->emission.rateOverTime, 8.0f);
    EXPECT_TRUE(animators[1]->IsTriggerSet(Saucer::kSleep));
    EXPECT_TRUE(s.triggers[0].Get()->enabled());
    // All three workers were left alone for the same time, so each one raised the event once.
    EXPECT_EQ(sleeps, 3);
    ASSERT_EQ(workers->chefTransforms.size(), 3u);
    EXPECT_EQ(workers->chefTransforms[1].Get(), s.transform());
}

// The three workers are compared side by side: worker 0 has a visitor and stays awake, while 1 and
// 2 pass ten seconds unattended and fall asleep.
TEST_F(SaucerTest, SomeoneInsideHoldsTheTimerAndWakeUpReversesSleepOnlyOnASleeper) {
    BuildWorkers();
    Start();
    engine::BoxCollider* manager = Manager();
    saucers[0]->OnTriggerEnter(*manager);
    // Twice the time needed to fall asleep, yet the timer stays at exactly 0 because someone is
    // inside.
    Run(20.0f);
    EXPECT_FALSE(saucers[0]->isSleeping);
    EXPECT_EQ(saucers[0]->saucerTimer, 0.0f);
    saucers[0]->OnTriggerExit(*manager);
    // Half of the ten seconds, so worker 0 is awake with a timer well above 0 and the reset by
    // WakeUp can be seen.
    Run(5.0f);
    saucers[0]->WakeUp();  // awake: only the timer restarts
    EXPECT_EQ(saucers[0]->saucerTimer, 0.0f);
    EXPECT_EQ(wakes, 0);
    EXPECT_FALSE(saucers[0]->slapHand.Get()->activeSelf());

    // Worker 1 has been alone for 25 s by now. WakeUp has to undo each effect of sleep: the flags,
    // the machine's place, the snoring rate and the entry in the worker manager's list.
    ASSERT_TRUE(saucers[1]->isSleeping);
    EXPECT_FALSE(animators[0]->IsTriggerSet(Saucer::kIdle));
    saucers[1]->WakeUp();
    EXPECT_TRUE(animators[1]->IsTriggerSet(Saucer::kIdle));
    EXPECT_FALSE(saucers[1]->isSleeping);
    EXPECT_TRUE(saucers[1]->isWorking);
    EXPECT_TRUE(machine->IsSauceOn(1));
    EXPECT_FLOAT_EQ(snores[1]->emission.rateOverTime, 0.0f);
    EXPECT_TRUE(saucers[1]->slapHand.Get()->activeSelf());
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(workers->chefTransforms.size(), 1u);  // worker 2 still asleep
}

// Almost no time has passed since Start, so it is the tutorial call and not the ten second timer
// that brings sleep. It acts in the next frame and on this worker alone.
TEST_F(SaucerTest, ReadyTutorialPutsAWorkingWorkerToSleepNextFrame) {
    BuildWorkers();
    Start();
    saucers[2]->ReadyTutorial();
    // The extra trigger stays off between the call and the sleep it prepares.
    EXPECT_FALSE(saucers[2]->triggers[0].Get()->enabled());
    Step();
    EXPECT_TRUE(saucers[2]->isSleeping);
    EXPECT_FALSE(saucers[0]->isSleeping);
}

TEST_F(SaucerTest, TheAreaWakesEachWorkerInTurn) {
    BuildWorkers();
    Start();
    Run(10.1f);
    // Added after the workers are asleep and filled by hand. The order of its list is the order in
    // which they are woken.
    auto* area = root->AddComponent<SaucersArea>();
    for (Saucer* s : saucers) area->saucers.emplace_back(s);
    area->OnTriggerEnter(*Manager());
    // Holds the first frame in which each worker was seen awake, with -1 for not yet. Later frames
    // leave a recorded value alone.
    std::vector<int> wokenAt(3, -1);
    for (int f = 1; f <= 30; ++f) {
        Step();
        for (int i = 0; i < 3; ++i)
            if (wokenAt[i] < 0 && !saucers[i]->isSleeping) wokenAt[i] = f;
    }
    // The wakings are six frames apart: about frames 6, 12 and 18, give or take one. The loop's 30
    // frames leave room for the last.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(wokenAt[i], (i + 1) * 6, 1) << i;
}

TEST_F(SaucerTest, SnoringRepeatsWhileAChefSleepsUntilTheCafeOpensOrItIsSilenced) {
    BuildWorkers(true);
    auto* sleep = root->AddComponent<SleepSoundManager>();
    // The gap between two snores in seconds. The first snore comes when sleep starts and the
    // second within the next 2.1 s.
    sleep->soundRange = 2.0f;
    Start();
    Run(9.9f);
    EXPECT_EQ(Plays("sleep"), 0u);
    Run(0.2f);
    EXPECT_EQ(Plays("sleep"), 1u);             // at once when sleep starts
    EXPECT_FLOAT_EQ(effects->volume(), 0.5f);  // the sound manager sets it after the play
    Run(2.1f);
    EXPECT_EQ(Plays("sleep"), 2u);
    // Five seconds would hold two more snores at a gap of 2 s, so an unchanged count shows the
    // silence. The workers sleep on meanwhile.
    sleep->isDisabled = true;
    Run(5.0f);
    EXPECT_EQ(Plays("sleep"), 2u);
    sleep->isDisabled = false;
    sleep->SetCafeUnlocked();  // after the café, only a sleeping manager snores
    Run(5.0f);
    EXPECT_EQ(Plays("sleep"), 2u);
}

// Sleep is started by calling OnSleep, so a snore can be pinned to the very next frame instead of
// to the end of the idle timer.
TEST_F(SaucerTest, ALaterSleeperSnoresAgainAndAfterTheCafeOnlyTheManagerDoes) {
    BuildWorkers(true);
    for (Saucer* s : saucers) s->isWorking = false;  // they sleep only when the test says
    auto* sleep = root->AddComponent<SleepSoundManager>();
    sleep->soundRange = 2.0f;
    Start();
    Run(1.0f);
    saucers[0]->OnSleep();
    Step();
    EXPECT_EQ(Plays("sleep"), 1u);  // one frame after sleep starts
    saucers[0]->WakeUp();
    // Longer than two gaps: waking the only sleeper must end the repetition and not merely delay
    // it.
    Run(5.0f);
    EXPECT_EQ(Plays("sleep"), 1u);
    // A different worker starts the sound afresh, with a snore in the next frame and another one
    // gap later.
    saucers[2]->OnSleep();
    Step();
    EXPECT_EQ(Plays("sleep"), 2u);
    Run(2.1f);
    EXPECT_EQ(Plays("sleep"), 3u);

    // Worker 2 is still asleep here, so the silence that follows comes from the café rule and not
    // from a lack of sleepers.
    sleep->SetCafeUnlocked();
    Run(5.0f);
    EXPECT_EQ(Plays("sleep"), 3u);
    // The manager arrives awake, which keeps things quiet. Setting its isSleeping flag is enough
    // to bring a snore in the next frame and then one every two seconds.
    auto* manager = engine::GameObject::Create("AIManager")->AddComponent<AIManagerBrain>();
    sleep->SetAiManagerBrain(manager);
    Run(1.0f);
    EXPECT_EQ(Plays("sleep"), 3u);  // awake
    manager->isSleeping = true;
    Step();
    EXPECT_EQ(Plays("sleep"), 4u);
    Run(2.1f);
    EXPECT_EQ(Plays("sleep"), 5u);
}

// Each case gives the guidance calls expected at sleep. An armed but disabled worker shows no hint
// when it falls asleep, yet waking it still sends the two calls that clear the hints; an unarmed
// worker sends none at either point.
TEST_F(SaucerTest, TheTutorialHintFollowsTheArmedWorkerOnly) {
    struct Case {
        bool armed;
        bool disabled;
        std::vector<std::string> onSleep;
    };
    const std::vector<Case> cases = {
        {true, false, {"target Saucer0 3.000000 1.500000 11", "arrows zone none", "temp 1 Saucer0"}},
        {true, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "armed " << c.armed << " disabled " << c.disabled);
        // The old engine is destroyed before the next one is made, and then every list of pointers
        // into it is emptied. Without that, saucers[0] below would still be the previous case's
        // worker.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        slots.clear();
        followers.clear();
        saucers.clear();
        snores.clear();
        animators.clear();
        BuildWorkers();
        Saucer& s = *saucers[0];
        s.isTutorialDisabled = c.disabled;
        // The tutorial methods are not wired by the fixture. Here they hang on the worker's own
        // events, so they run from inside the sleep and the wake.
        s.onSleep.Attach([&s] { s.OnSleepTutorial(); });
        s.onWakeUp.Attach([&s] { s.OnWakeUpTutorial(); });
        Start();
        if (c.armed) s.ReadyTutorial();
        // Well past ten seconds, so the next frame brings sleep in the unarmed case too and all
        // cases can be compared at the same moment.
        s.saucerTimer = 20.0f;
        Step();
        ASSERT_TRUE(s.isSleeping);
        EXPECT_EQ(shifting->guidance, c.onSleep);
        // Emptied so that what is read after WakeUp comes from waking alone.
        shifting->guidance.clear();
        s.WakeUp();
        if (c.armed)
            EXPECT_EQ(shifting->guidance, (std::vector<std::string>{"all arrows 0", "temp 0 none"}));
        else
            EXPECT_TRUE(shifting->guidance.empty());
        // The tutorial is used up by one sleep and wake, or was not there to begin with.
        EXPECT_FALSE(s.hasTutorial());
    }
}

// At the start the balloon is shown at scale 100 on the hand, and the follower is pointed at that
// hand. At the end the follower is pointed at itself, which frees it from the hand while the
// balloon shrinks.
TEST_F(SaucerTest, TheBalloonShowsOnTheHandAndShrinksAway) {
    BuildWorkers();
    Saucer& s = *saucers[0];
    engine::GameObject* balloon = engine::GameObject::Create("Balloon");
    balloon->SetActive(false);
    s.balloonObject = balloon;
    engine::GameObject* hand = engine::GameObject::Create("Hand");
    hand->transform()->SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    s.handPoint = hand->transform();
    auto* follower = engine::GameObject::Create("Follower")->AddComponent<FakeFollower>();
    s.transformFollower = follower;
    Start();
    s.OnBalloonAnimationStarted();
    EXPECT_TRUE(balloon->activeSelf());
    EXPECT_FLOAT_EQ(balloon->transform()->localScale().x, 100.0f);
    EXPECT_FLOAT_EQ(balloon->transform()->position().y, 2.0f);
    EXPECT_EQ(follower->target, hand->transform());
    s.OnBalloonAnimationEnded();
    EXPECT_EQ(follower->target, follower->transform());
    // The balloon must still be visible 0.2 s after the end and be hidden by 0.3 s, which brackets
    // the length of the shrinking.
    Run(0.2f);
    EXPECT_TRUE(balloon->activeSelf());
    Run(0.1f);
    EXPECT_FALSE(balloon->activeSelf());
}

TEST_F(SaucerTest, ASlapLeavesAParticleCopyThatGoesWhenItsParticlesStop) {
    BuildWorkers(true);
    Start();
    auto* hand = saucers[0]->slapHand.Get()->AddComponent<SlapHand>();
    // The prefab is a function that builds the copy. The particle does not loop and lasts at most
    // 0.2 s of emission plus 0.2 s of life, so the one second run below outlasts it.
    hand->slapParticle = engine::Prefab("Slap particle", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Slap particle", parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = 0.2f;
        return go;
    });
    // Set low beforehand to show that a slap puts the volume up to full.
    effects->SetVolume(0.3f);
    hand->ParticleInstantiate();
    EXPECT_EQ(Plays("slap"), 1u);
    EXPECT_FLOAT_EQ(effects->volume(), 1.0f);
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<DestroyWhenParticlesStop>().size(), 1u);
    Run(1.0f);
    // The search takes no argument and so leaves out inactive objects: it is empty when the copy
    // has been hidden as well as when it has been destroyed.
    EXPECT_TRUE(engine::FindObjectsOfType<DestroyWhenParticlesStop>().empty());
    hand->ObjectSetActiveFalse();
    EXPECT_FALSE(saucers[0]->slapHand.Get()->activeSelf());
}

// A chef is woken again and again: a later slap shows the stopped copy again, playing, instead of
// making another; once the hand is gone the hidden copy goes too.
TEST_F(SaucerTest, ALaterSlapShowsTheStoppedCopyAgainAndTheHandTakesItAway) {
    BuildWorkers(true);
    Start();
    saucers[0]->slapHand.Get()->SetActive(true);  // slapping, as its animation is
    auto* hand = saucers[0]->slapHand.Get()->AddComponent<SlapHand>();
    hand->slapParticle = engine::Prefab("Slap particle", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Slap particle", parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = 0.2f;
        return go;
    });
    // Passing true includes inactive objects. That is needed here because a stopped copy is kept
    // but hidden.
    auto copies = [] { return engine::FindObjectsOfType<DestroyWhenParticlesStop>(true); };
    hand->ParticleInstantiate();
    Run(1.0f);
    ASSERT_EQ(copies().size(), 1u);
    // Kept so that the second slap can be shown to use this very object and not an equal one.
    engine::GameObject* copy = copies()[0]->gameObject();
    EXPECT_FALSE(copy->activeSelf());
    // The hand moves between the slaps, so the copy's x of 3 proves it was placed anew and did not
    // just reappear where it stopped.
    hand->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    hand->ParticleInstantiate();
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(copies()[0]->gameObject(), copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(copy->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 3.0f);
    Run(1.0f);
    EXPECT_FALSE(copy->activeSelf());
    // Destroys the SlapHand component and not the object it sits on. Two frames are then given for
    // the removal of the component and of its copy to take effect.
    engine::Object::Destroy(hand);
    Step();
    Step();
    EXPECT_TRUE(copies().empty());
}

// Uses the building tests' world as the base, because silencing goes through a Level, which the
// plain machine fixture above is not asked for.
class SnoreInLevelTest : public MachineFixture<building_testing::BuildingTest> {};

TEST_F(SnoreInLevelTest, ASubModeSilencesTheSnoringAndTheSlapUntilItCloses) {
    MakeWorld();
    Build();
    engine::GameObject::Create("WorkerManager")->AddComponent<WorkerManager>();
    engine::GameObject* soundObject = engine::GameObject::Create("Sound");
    soundObject->SetActive(false);
    auto* sound = soundObject->AddComponent<Game::Scripts::Managers::SoundManager>();
    auto* effects = soundObject->AddComponent<engine::AudioSource>();
    sound->audioSource = effects;
    sound->sounds = {{"sleep", engine::AudioClip::Create("sleep", 0.1f)},
                     {"slap", engine::AudioClip::Create("slap", 0.1f)}};
    soundObject->SetActive(true);
    auto* level = engine::FindObjectOfType<Game::Scripts::Managers::Level>();
    ASSERT_NE(level, nullptr);
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<Game::Scripts::Managers::ComplexItem>();
    auto* map = engine::GameObject::Create("Map")->AddComponent<Game::Scripts::Managers::ComplexItem>();
    // The level knows only the gate; the map is reached through the gate's list. Raising the map's
    // events therefore tests the whole chain down to the snoring.
    gate->otherComplexItems = {map};
    level->complexItem = gate;
    // Only the machine is assigned, so OnSleep has to cope without a particle system, an animator
    // or a slap hand.
    auto* sleeper = engine::GameObject::Create("Sleeper", root->transform())->AddComponent<Saucer>();
    sleeper->machine = machine;
    auto* snore = root->AddComponent<SleepSoundManager>();
    snore->soundRange = 1.0f;
    level->sleepSoundManager = snore;
    auto* hand = engine::GameObject::Create("SlapHand", root->transform())->AddComponent<SlapHand>();
    Start();
    sleeper->OnSleep();
    auto count = [&](const std::string& clip) {
        size_t n = 0;
        for (const auto& p : effects->recentPlays()) n += p.clip == clip ? 1 : 0;
        return n;
    };
    auto plays = [&] { return count("sleep"); };
    Step();
    EXPECT_EQ(plays(), 1u);
    // The flag is set before the event is raised, and likewise on closing, so a listener that
    // looks at the item finds it already in its new state.
    map->isActive = true;
    map->onEnter.Raise();
    EXPECT_TRUE(snore->IsComplexItemEnabled());
    // Three gaps of 1 s pass without a snore although the sleeper has not woken.
    Run(3.0f);
    EXPECT_EQ(plays(), 1u);
    hand->ParticleInstantiate();  // no slap sound over a sub-mode either
    EXPECT_EQ(count("slap"), 0u);
    map->isActive = false;
    map->onExit.Raise();
    // Just over one gap after closing, so exactly one more snore fits and none of the missed ones
    // is made up for.
    Run(1.1f);
    EXPECT_EQ(plays(), 2u);
    hand->ParticleInstantiate();
    EXPECT_EQ(count("slap"), 1u);
}

}  // namespace
}  // namespace machine_testing
