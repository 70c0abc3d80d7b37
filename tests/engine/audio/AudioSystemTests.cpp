// The audio system on SDL's dummy driver and without a device: which voices the sources' plays
// start, with which volume and pitch, and when they end.
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test two registered sounds and one quiet source. A clip finds its samples by name, so
// AudioClip::Create("beep", ...) plays the tone stored under "beep".
class Audio : public ::testing::Test {
protected:
    Engine engine;
    // Taken after the engine member has been constructed, as members are initialised in
    // declaration order.
    AudioSystem& audio = AudioSystem::Get();
    AudioSource* source = nullptr;

    Audio() {
        // The tone lasts 0.1 s, the same length the tests give their beep clips.
        audio.SetSound("beep", ToneSynth::Render({{Wave::Square, 880, 880, 0.1f}}));
        audio.SetSound("song", ToneSynth::Render({{Wave::Sine, 440, 440, 1.0f}}));
        GameObject* go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // Leaves the tests' own calls as the only plays, so the counts of played() can be exact.
        source->SetPlayOnAwake(false);
    }
};

TEST_F(Audio, OneShotsSoundAtTheVolumeTheSourceHasAsTheFrameEndsAndEndWithTheirSamples) {
    // As the sound manager does: the one-shot first, then the shared source takes the volume.
    source->PlayOneShot(AudioClip::Create("beep", 0.1f));
    // The volume set after the first one-shot still applies to it, as it is read when the frame
    // ends. The pitch is fixed at the call, so the first keeps 1.0 and only the second gets 1.5.
    source->SetVolume(0.6f);
    source->SetPitch(1.5f);
    source->PlayOneShot(AudioClip::Create("beep", 0.1f), 0.5f);
    engine.Step(kFrame);
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "beep");
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.played()[0].pitch, 1.0f);
    // The source volume times the one-shot's own scale: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.3f);
    EXPECT_FLOAT_EQ(audio.played()[1].pitch, 1.5f);
    EXPECT_EQ(audio.voiceCount(), 2);
    // Ten frames are about 0.17 s, longer than either beep.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Audio, PastTheirBoundTheRecordsKeepTheLatestPlaysOldestFirst) {
    // A long game wraps both lists: the source's last plays and the system's last voices.
    constexpr int kPlays = 100;
    for (int i = 1; i <= kPlays; ++i) {
        // The volume serves as a serial number: play 37 gets 0.037, and order() below turns it
        // back into 37.
        source->SetVolume(static_cast<float>(i) / 1000.0f);
        source->PlayOneShot(AudioClip::Create("beep", 0.1f));
        // A step after each play settles its volume before the next SetVolume, which would
        // otherwise renumber it.
        engine.Step(kFrame);
    }
    auto order = [](const auto& records) {
        std::vector<int> plays;
        // Rounding is needed because a float such as 0.037 times 1000 may land just below 37, and
        // a plain cast would then give 36.
        for (const auto& r : records) plays.push_back(static_cast<int>(std::lround(r.volume * 1000.0f)));
        return plays;
    };
    std::vector<int> recent(AudioSource::kRecentPlays), voices(AudioSystem::kPlayedKept);
    // The oldest kept play is 100 - size + 1: a list of 16 would hold plays 85 to 100.
    std::iota(recent.begin(), recent.end(), kPlays - static_cast<int>(recent.size()) + 1);
    std::iota(voices.begin(), voices.end(), kPlays - static_cast<int>(voices.size()) + 1);
    EXPECT_EQ(order(source->recentPlays()), recent);
    EXPECT_EQ(source->recentPlays().back().volume, source->recentPlays()[recent.size() - 1].volume);
    EXPECT_EQ(order(audio.played()), voices);
}

TEST_F(Audio, AClipPlaysWhileItsSourcePlaysItAndARestartReplacesIt) {
    source->SetClip(AudioClip::Create("song", 1.0f));
    source->SetLoop(true);
    source->Play();
    engine.Step(kFrame);
    source->Play();
    engine.Step(kFrame);
    // Both starts are on record, but the second Play() took over from the first, so one voice
    // remains.
    EXPECT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.voiceCount(), 1);
    // Two seconds, twice the length of the song, so a voice that did not loop would have ended.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    EXPECT_EQ(audio.voiceCount(), 1) << "a looping clip keeps sounding";
    source->Stop();
    engine.Step(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0);
    source->Play();
    engine.Step(kFrame);
    Object::Destroy(source->gameObject());
    // Two frames give the destruction and the end of its voice time to take effect.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Audio, AnUnknownSoundIsWarnedOnceAndPlaysSilent) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        source->PlayOneShot(AudioClip::Create("nothing", 0.1f));
        engine.Step(kFrame);
    }
    // Three plays of the same missing name share a single warning, so a repeated effect cannot
    // flood the log.
    EXPECT_EQ(log.Count("no sound named \"nothing\""), 1);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Audio, TheDummyDriverMixesTheVoicesAtTheirGainAndAMutedSourceIsSilent) {
    // SDL picks its driver when audio is initialised, so the variable must be set before
    // OpenDevice().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio.OpenDevice());
    source->SetVolume(0.5f);
    source->PlayOneShot(AudioClip::Create("beep", 0.1f));
    engine.Step(kFrame);
    audio.CloseDevice();  // the mix below is ours, not the device thread's
    float out[512];
    audio.Mix(out, 512);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // A square wave sits at its full level, so the peak is the tone's 0.5 times the source's 0.5,
    // or 0.25.
    EXPECT_NEAR(peak, 0.5f * 0.5f, 0.01f);  // the tone's own volume is 0.5
    source->SetMute(true);
    // The mute reaches the voice that is already sounding through the frame update, so a step has
    // to come before the next mix.
    engine.Step(kFrame);
    audio.Mix(out, 512);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, WithoutAnyDeviceOneInfoLineAndNoError) {
    // No SDL driver has this name, so opening must fail. That counts as a normal way to run, hence
    // a single info line and no warning.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(AudioSystem::Get().OpenDevice());
    EXPECT_EQ(log.CountLevel(LogLevel::Info), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
