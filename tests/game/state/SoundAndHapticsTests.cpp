/*
 * Checks how sound effects, background music and haptics follow the player's three switches. The
 * fixture wakes a PersistManager first and then a SoundManager over a small table of clips and two
 * music groups; tests flip a switch on the former and read the result from the audio sources. The
 * haptics fixture adds a FeedbackManager on top and reads what the platform service and the
 * feedback kit recorded. Music runs through fades, so those tests step frames before they look at
 * volumes.
 */
#include "engine/animation/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/FeedbackKit.h"
#include "engine/platform/FeedbackSequence.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "game/state/managers/FeedbackExtensions.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

// Starts with both music groups silent and no music requested; a test may call Build again to swap
// the tables.
class SoundTest : public ManagerTest {
protected:
    PersistManager* prefs = nullptr;
    SoundManager* sound = nullptr;
    engine::AudioSource* effects = nullptr;
    SoundGroup* defaultGroup = nullptr;
    SoundGroup* motorGroup = nullptr;

    SoundTest() {
        engine::GameObject* prefsObject = engine::GameObject::Create("Preferences");
        // The object stays inactive until splash is linked, so the component does not wake without
        // it.
        prefsObject->SetActive(false);
        prefs = prefsObject->AddComponent<PersistManager>();
        prefs->splash = splash;
        prefsObject->SetActive(true);
        defaultGroup = MakeGroup(MusicType::Default, 1.0f);
        // A design volume below 1 tells a fade to the group's own level from a fade to full
        // volume.
        motorGroup = MakeGroup(MusicType::MotorMiniGame, 0.8f);
        Build({{"carComplete", engine::AudioClip::Create("carComplete", 1.0f)},
               {"click", engine::AudioClip::Create("click", 0.1f)}},
              {defaultGroup, motorGroup});
    }

    // A sound manager over these tables, in place of the one there.
    void Build(std::vector<SoundItem> sounds, std::vector<engine::Ref<SoundGroup>> groups) {
        // Destroying the old object also removes its audio source, so effects has to be fetched
        // anew below. The music groups sit on objects of their own and can be passed to the next
        // manager.
        if (sound) engine::Object::DestroyImmediate(sound->gameObject());
        engine::GameObject* go = engine::GameObject::Create("Sound");
        // Kept inactive while the source and tables are filled in, because the manager should find
        // them complete when it wakes.
        go->SetActive(false);
        sound = go->AddComponent<SoundManager>();
        effects = go->AddComponent<engine::AudioSource>();
        sound->audioSource = effects;
        sound->sounds = std::move(sounds);
        sound->soundGroups = std::move(groups);
        go->SetActive(true);
        Frame();
    }

    SoundGroup* MakeGroup(MusicType type, float designVolume) {
        engine::GameObject* go = engine::GameObject::Create("Music");
        auto* group = go->AddComponent<SoundGroup>();
        auto* source = go->AddComponent<engine::AudioSource>();
        // Without this the track could start by itself, and the isPlaying and playCount checks
        // would no longer speak for the manager.
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetVolume(designVolume);
        group->type = type;
        group->clip = engine::AudioClip::Create(type == MusicType::Default ? "main" : "motor", 60.0f);
        group->source = source;
        return group;
    }

    static engine::AudioSource& SourceOf(SoundGroup* g) { return *g->source; }
};

// Three cases on one source: switch off, name not in the table, and a normal play.
TEST_F(SoundTest, OneShotsObeyTheSwitchAndTheTable) {
    prefs->SetSoundsEnabled(false);
    sound->PlaySound("carComplete", 0.6f);
    EXPECT_TRUE(effects->recentPlays().empty());

    prefs->SetSoundsEnabled(true);
    sound->PlaySound("noSuchSound", 0.5f);
    EXPECT_TRUE(effects->recentPlays().empty());
    // An unknown name must not touch the source's volume either; it stays 1 although 0.5 was asked
    // for.
    EXPECT_EQ(effects->volume(), 1.0f);

    sound->PlaySound("carComplete", 0.6f);
    ASSERT_EQ(effects->recentPlays().size(), 1u);
    EXPECT_EQ(effects->recentPlays()[0].clip, "carComplete");
    EXPECT_TRUE(effects->recentPlays()[0].oneShot);
    // The requested volume is set on the shared effects source, so it remains there after the
    // call.
    EXPECT_FLOAT_EQ(effects->volume(), 0.6f);
}

TEST_F(SoundTest, RepeatedNameKeepsTheFirstClip) {
    // The capture opens before Build so that it covers the manager's set-up as well as the play.
    engine::LogCapture log;
    Build({{"pop", engine::AudioClip::Create("pop-1", 0.1f)}, {"pop", engine::AudioClip::Create("pop-2", 0.1f)}}, {});
    sound->PlaySound("pop", 1.0f);
    ASSERT_EQ(effects->recentPlays().size(), 1u);
    EXPECT_EQ(effects->recentPlays()[0].clip, "pop-1");
    EXPECT_TRUE(log.Contains("\"pop\" is listed twice"));
}

TEST_F(SoundTest, SwitchingMusicCrossFadesAndKeepsTheOldTrackRunning) {
    sound->SetBackgroundMusic(MusicType::Default, false, 0.4f);
    // Stops part of the way through the first fade, so the switch below has to deal with a fade
    // that is still running.
    Frame(6);
    sound->SetBackgroundMusic(MusicType::MotorMiniGame, false, 0.4f);
    // One fade takes the old track down and one brings the new track up; a third would be the
    // first fade up still pulling the old track's volume.
    EXPECT_EQ(engine::Tweens::PlayingCount(), 2) << "the first fade up was stopped";
    Frame(30);
    EXPECT_FLOAT_EQ(SourceOf(defaultGroup).volume(), 0.0f);
    // The old track is silent but not stopped, which lets it go on from its place later.
    EXPECT_TRUE(SourceOf(defaultGroup).isPlaying());
    EXPECT_FLOAT_EQ(SourceOf(motorGroup).volume(), 0.8f);
    EXPECT_TRUE(SourceOf(motorGroup).isPlaying());
    EXPECT_EQ(sound->previousSoundGroup(), defaultGroup);
    EXPECT_EQ(sound->currentSoundGroup(), motorGroup);

    sound->SetBackgroundMusic(MusicType::Default, false, 0.4f);
    Frame(30);
    // Coming back fades the volume up again without a second Play, so the count stays 1.
    EXPECT_EQ(SourceOf(defaultGroup).playCount(), 1) << "a running track continues";
}

// The second request arrives while the volume is still rising. The fade has to aim at the design
// volume of 0.8; taking the volume of that moment as the goal would leave the track too quiet.
TEST_F(SoundTest, SameTypeTwiceEndsAtFullVolume) {
    sound->SetBackgroundMusic(MusicType::MotorMiniGame, false, 0.4f);
    Frame(3);
    sound->SetBackgroundMusic(MusicType::MotorMiniGame, false, 0.4f);
    Frame(30);
    EXPECT_FLOAT_EQ(SourceOf(motorGroup).volume(), 0.8f);
}

TEST_F(SoundTest, MusicSwitchMutesAndStartsOnlyANeverPlayedTrack) {
    prefs->SetMusicEnabled(false);
    // With music off the request is remembered but not played, and both groups are muted, not just
    // the requested one.
    sound->SetBackgroundMusic(MusicType::Default, false, 0.4f);
    EXPECT_TRUE(SourceOf(defaultGroup).mute());
    EXPECT_TRUE(SourceOf(motorGroup).mute());
    EXPECT_FALSE(SourceOf(defaultGroup).isPlaying());

    // Switching on unmutes and starts the remembered group alone; the motor group was never
    // requested and stays still.
    prefs->SetMusicEnabled(true);
    EXPECT_FALSE(SourceOf(defaultGroup).mute());
    EXPECT_TRUE(SourceOf(defaultGroup).isPlaying());
    EXPECT_FALSE(SourceOf(motorGroup).isPlaying());
    EXPECT_EQ(SourceOf(defaultGroup).playCount(), 1);

    prefs->SetMusicEnabled(false);
    EXPECT_TRUE(SourceOf(defaultGroup).mute());
    EXPECT_TRUE(SourceOf(motorGroup).mute());
    prefs->SetMusicEnabled(true);
    // Once a track has played, the switch works through mute alone, so going off and on again
    // leaves the play count at 1.
    EXPECT_EQ(SourceOf(defaultGroup).playCount(), 1) << "a track that played is not restarted";
}

// With no group requested yet, there is nothing for the switch to start.
TEST_F(SoundTest, MusicSwitchBeforeAnyMusicStartsNothing) {
    prefs->SetMusicEnabled(true);
    EXPECT_FALSE(SourceOf(defaultGroup).isPlaying());
}

TEST_F(SoundTest, TypeWithoutAGroupIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    // Rebuilds without the motor group, so the type asked for next has no entry.
    Build({}, {defaultGroup});
    sound->SetBackgroundMusic(MusicType::MotorMiniGame, false, 0.4f);
    EXPECT_TRUE(log.Contains("music type 1 has no sound group"));
    // The failed request leaves the current group null and does not fall back to the default
    // music.
    EXPECT_EQ(sound->currentSoundGroup(), nullptr);
    EXPECT_FALSE(SourceOf(defaultGroup).isPlaying());
}

TEST_F(SoundTest, CreativeDataStoresTheMusicSwitch) {
    sound->SetBackgroundMusic(MusicType::Default, false, 0.4f);
    // The value goes through the stored preference, and the mute follows from it as with the
    // player's own switch.
    sound->SetCreativeData({}, false);
    EXPECT_FALSE(prefs->musicEnabled());
    EXPECT_TRUE(SourceOf(defaultGroup).mute());
}

// Base members are built first, so preferences and sound manager are already awake when the
// feedback manager below is added.
class HapticsTest : public SoundTest {
protected:
    FeedbackManager* feedback = engine::GameObject::Create("Feedback")->AddComponent<FeedbackManager>();
    engine::HapticsService& haptics = engine::PlatformSystem::Current().haptics();
};

// Numbers 0 to 8 are passed on as the preset of the same number; 9 plays nothing even with the
// switch on. The loop runs the whole range with the switch off and then on.
TEST_F(HapticsTest, PresetsPlayByNumberOnlyWithTheSwitchOn) {
    for (bool on : {false, true}) {
        prefs->SetHapticsEnabled(on);
        for (int n = 0; n <= 9; ++n) {
            haptics.ClearPlayed();
            feedback->GenerateHaptic(static_cast<HapticType>(n));
            const bool plays = on && n <= 8;
            // A fatal check, because the lines below read the first entry.
            ASSERT_EQ(haptics.played().size(), plays ? 1u : 0u) << "switch " << on << " type " << n;
            if (plays) {
                EXPECT_EQ(haptics.played()[0].kind, engine::HapticPlay::Kind::Preset);
                EXPECT_EQ(static_cast<int>(haptics.played()[0].preset), n);
            }
        }
        // Other entry points obey the same switch: the overload that takes a preset directly, and
        // the pattern call, which plays one emphasis at amplitude and frequency 0.25.
        haptics.ClearPlayed();
        feedback->GenerateHaptic(engine::HapticPreset::HeavyImpact);
        feedback->GenerateHapticPatternsHaptics();
        ASSERT_EQ(haptics.played().size(), on ? 2u : 0u);
        if (on) {
            EXPECT_EQ(haptics.played()[0].preset, engine::HapticPreset::HeavyImpact);
            EXPECT_EQ(haptics.played()[1].kind, engine::HapticPlay::Kind::Emphasis);
            EXPECT_FLOAT_EQ(haptics.played()[1].amplitude, 0.25f);
            EXPECT_FLOAT_EQ(haptics.played()[1].frequency, 0.25f);
        }
    }
}

TEST_F(HapticsTest, SceneListenersPlayTheirPresets) {
    prefs->SetHapticsEnabled(true);
    // Cleared after the switch is set, so the list holds just what the five listeners play.
    haptics.ClearPlayed();
    feedback->OnLevelSuccess();
    feedback->OnLevelFail();
    feedback->OnEnemyTakeDamage();
    feedback->OnEnemyKill();
    feedback->OnPlayerTakeDamage();
    std::vector<engine::HapticPreset> presets;
    for (const auto& play : haptics.played()) presets.push_back(play.preset);
    using P = engine::HapticPreset;
    // The order follows the calls above: success, fail, enemy hit, enemy kill, player hit. The
    // last two share one preset.
    EXPECT_EQ(presets, (std::vector<P>{P::Success, P::Failure, P::LightImpact, P::MediumImpact, P::MediumImpact}));
}

TEST_F(HapticsTest, ClickSoundObeysTheSoundSwitch) {
    prefs->SetSoundsEnabled(false);
    feedback->PlaySound();
    EXPECT_TRUE(effects->recentPlays().empty());
    prefs->SetSoundsEnabled(true);
    feedback->PlaySound();
    ASSERT_EQ(effects->recentPlays().size(), 1u);
    // The call names no clip; the manager picks "click", which the fixture's table has to contain.
    EXPECT_EQ(effects->recentPlays()[0].clip, "click");
}

// Gives a player and a list the same three steps and shows that the two are switched differently.
TEST_F(HapticsTest, FeedbackSequencesPlayWithTheirStepsSwitched) {
    engine::GameObject* go = engine::GameObject::Create("Feedbacks");
    auto* player = go->AddComponent<engine::FeedbackPlayer>();
    auto* list = go->AddComponent<engine::FeedbackList>();
    // The casts give both elements one type, which a braced list in a range-for needs.
    for (engine::FeedbackSequence* seq :
         {static_cast<engine::FeedbackSequence*>(player), static_cast<engine::FeedbackSequence*>(list)}) {
        // Sound and haptic steps start switched off and the visual step on, so a label seen later
        // was switched on by the call under test.
        seq->AddStep(engine::FeedbackStepKind::Sound, "sound", false);
        seq->AddStep(engine::FeedbackStepKind::Haptic, "haptic", false);
        seq->AddStep(engine::FeedbackStepKind::Visual, "visual");
    }
    prefs->SetSoundsEnabled(true);
    prefs->SetHapticsEnabled(true);
    auto& kit = engine::PlatformSystem::Current().feedbackKit();
    kit.Clear();
    FeedbackExtensions::PlayFeedbacksHapticEnabled(*player);
    FeedbackExtensions::PlayFeedbacksHapticEnabled(*list);
    // Joins the labels of the steps played in run i, with a space after each one, hence the
    // trailing space in the expected texts.
    auto labels = [&](size_t i) {
        std::string s;
        for (const auto& step : kit.plays()[i].steps) s += step.label + " ";
        return s;
    };
    ASSERT_EQ(kit.plays().size(), 2u);
    EXPECT_EQ(labels(0), "sound visual ") << "the player's haptic steps are left as they are";
    // For the list both switches are applied, so its haptic step now plays too.
    EXPECT_EQ(labels(1), "sound haptic visual ");

    // The steps turned on in the first round must be turned off again; the visual step belongs to
    // neither switch and still plays.
    prefs->SetSoundsEnabled(false);
    prefs->SetHapticsEnabled(false);
    // Empties the record so that the indexes below start again at 0.
    kit.Clear();
    FeedbackExtensions::PlayFeedbacksHapticEnabled(*player);
    FeedbackExtensions::PlayFeedbacksHapticEnabled(*list);
    ASSERT_EQ(kit.plays().size(), 2u);
    EXPECT_EQ(labels(0), "visual ");
    EXPECT_EQ(labels(1), "visual ");
}

}  // namespace
