/*
 * Plays clips on an AudioSource over simulated frames and checks when they sound, where their
 * playback stands and what gets recorded. The fixture's source holds a one-second clip, and with
 * frames of 0.1 s each expectation can be counted in frames. Pitch, pausing, looping and the
 * global listener change how playback advances, while one-shots run beside the source's own clip.
 * The mixer test stands apart and needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AudioListener.h"
#include "engine/animation/AudioMixer.h"
#include "engine/animation/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

struct AudioTest : ::testing::Test {
    Engine engine;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> pop = AudioClip::Create("pop", 1.0f);

    void SetUp() override {
        source = GameObject::Create("sound")->AddComponent<AudioSource>();
        source->SetClip(pop);
    }
};

TEST_F(AudioTest, AClipPlaysForItsLengthOverThePitchOnRealTime) {
    struct Row {
        float pitch;
        int framesPlaying;
    };
    // The clip lasts 1 s over the pitch: 10, 5 and 20 frames. Each row stops one frame short of
    // that, and two more frames pass the end.
    for (Row row : {Row{1.0f, 9}, Row{2.0f, 4}, Row{0.5f, 19}}) {
        SCOPED_TRACE(row.pitch);
        source->SetPitch(row.pitch);
        source->Play();
        engine.Run(row.framesPlaying, kFrame);
        EXPECT_TRUE(source->isPlaying());
        // The position is counted in clip time, not elapsed time: 4 frames at pitch 2 give 0.8 s.
        EXPECT_NEAR(source->time(), row.framesPlaying * kFrame * row.pitch, 1e-4f);
        engine.Run(2, kFrame);
        EXPECT_FALSE(source->isPlaying());
    }
    // Stopped game time does not stop sounds.
    Time::SetTimeScale(0.0f);
    source->SetPitch(1.0f);
    source->Play();
    engine.Run(11, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlaysAreRecordedWithVolumeAndPitch) {
    source->SetVolume(0.8f);
    source->SetPitch(1.5f);
    source->Play();
    // A one-shot's volume is multiplied by the source's, 0.5 * 0.8 = 0.4, and it takes the
    // source's pitch.
    source->PlayOneShot(AudioClip::Create("money", 0.3f), 0.5f);
    ASSERT_EQ(source->playCount(), 2);
    const AudioPlayRecord& shot = source->recentPlays().back();
    EXPECT_EQ(shot.clip, "money");
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_FLOAT_EQ(shot.pitch, 1.5f);
    EXPECT_TRUE(shot.oneShot);
    EXPECT_EQ(source->recentPlays().front().clip, "pop");
    // Out-of-range settings are clamped rather than refused: volume to 1, pitch to -3.
    source->SetVolume(7.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetPitch(-9.0f);
    EXPECT_EQ(source->pitch(), -3.0f);
}

TEST_F(AudioTest, OneShotsOverlapAndKeepTheSourcePlaying) {
    auto shot = AudioClip::Create("slap", 0.5f);
    // Without a clip of its own, the source counts as playing through its one-shots alone.
    source->SetClip(nullptr);
    source->PlayOneShot(shot);
    engine.Run(2, kFrame);
    source->PlayOneShot(shot);
    // The first shot ends at 0.5 s and the second, begun at 0.2 s, at 0.7 s, so at 0.6 s one still
    // sounds and at 0.8 s none.
    engine.Run(4, kFrame);
    EXPECT_TRUE(source->isPlaying());  // the second one still sounds
    engine.Run(2, kFrame);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(shot);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseLoopAndTheListenerHoldOrRepeat) {
    source->Play();
    engine.Run(3, kFrame);
    source->Pause();
    // Two seconds would finish the clip if the pause did not hold its position.
    engine.Run(20, kFrame);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

    AudioListener::SetPause(true);
    engine.Run(20, kFrame);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    AudioListener::SetPause(false);

    source->SetLoop(true);
    // One full second from 0.3 s wraps past the end and comes back to 0.3 s.
    engine.Run(10, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);

    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioTest, PlayOnAwakeAndMisuse) {
    {
        // Holds back the start of the new objects until the scope closes, so the clip is already
        // set when the source starts by itself.
        Engine::BuildBatch batch(engine);
        auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
        music->SetClip(pop);
        source = music;
    }
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    LogCapture log;
    auto* empty = GameObject::Create("empty")->AddComponent<AudioSource>();
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
}

TEST(AudioMixerTest, ExposedFloatParametersByName) {
    LogCapture log;
    auto mixer = AudioMixer::Create("Master");
    ASSERT_TRUE(mixer->ExposeParameter("MusicVolume", 0.0f));
    // A second exposure is refused and leaves the first default, which ClearFloat later brings
    // back as 0.
    EXPECT_FALSE(mixer->ExposeParameter("MusicVolume", 1.0f));
    float value = 1.0f;
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6.02f));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.02f);
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", NAN));
    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);

    // A failed read must leave the caller's variable as it was, so it starts from a value the
    // mixer never held.
    value = 5.0f;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(mixer->SetFloat("SfxVolume", -80.0f));
    EXPECT_FALSE(mixer->GetFloat("SfxVolume", value));
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(log.Count("SfxVolume"), 1);
}

}  // namespace
