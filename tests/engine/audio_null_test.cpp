// Headless sound: the null back end records what would be heard, at the gain the mixer gives it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class AudioNull : public kelm::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::SetBackend(nullptr);
        AudioMixer::Reset();
        OneShotPlayer::SetVolume(1);
        null = Audio::Null();
        ASSERT_NE(null, nullptr);
    }
    void TearDown() override {
        AudioMixer::Reset();
        EngineTest::TearDown();
    }
    NullAudioBackend* null = nullptr;
};

} // namespace

TEST_F(AudioNull, MixerParametersAreDecibelsThatScalePlayingSources) {
    auto* music = Make("Music")->AddComponent<AudioSource>();
    music->SetGroup(MixerGroup::Music);
    music->SetClip(AudioClips::Load("World_01"));
    music->SetVolume(0.5f);
    music->loop = true;
    music->Play();
    ASSERT_TRUE(music->IsPlaying());
    auto plays = null->CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "World_01");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.5f);
    int voice = plays[0].voice;

    struct Case {
        float set;
        float read;
        float gain;
    };
    for (Case c : {Case{-20, -20, 0.05f}, Case{0, 0, 0.5f}, Case{-39.9f, -39.9f, 0.5f * 0.010116f},
                   Case{-80, -80, 0}, Case{-200, -80, 0}, Case{30, 20, 5.0f}}) {
        ASSERT_TRUE(AudioMixer::SetFloat("BGM_Volume", c.set));
        float db = 1;
        ASSERT_TRUE(AudioMixer::GetFloat("BGM_Volume", db));
        EXPECT_FLOAT_EQ(db, c.read);
        EXPECT_NEAR(null->GainOf(voice), c.gain, 1e-4f) << c.set;
    }
    // The effects group is separate; an unknown parameter is refused with a warning.
    float sfx = 1;
    ASSERT_TRUE(AudioMixer::GetFloat("SFX_Volume", sfx));
    EXPECT_FLOAT_EQ(sfx, 0);
    LogCapture log;
    Log::SetEcho(false);
    EXPECT_FALSE(AudioMixer::SetFloat("Master", -10));
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("Master"));
}

TEST_F(AudioNull, SourcePlayStopAndLifecycle) {
    Object* obj = Make("Fx");
    auto* src = obj->AddComponent<AudioSource>();
    src->Play(); // no clip: nothing
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(null->Calls().empty());

    src->SetClip(AudioClips::Load("Hit"));
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    src->Play(); // restarts: the first voice stops
    EXPECT_EQ(null->CallsOf(AudioCall::Kind::Play).size(), 2u);
    EXPECT_EQ(null->CallsOf(AudioCall::Kind::Stop).size(), 1u);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());

    // A clip that plays out reads as not playing.
    src->Play();
    null->Finish(null->CallsOf(AudioCall::Kind::Play).back().voice);
    EXPECT_FALSE(src->IsPlaying());

    // Deactivating the object silences it; an inactive source does not start.
    src->Play();
    obj->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
    size_t before = null->Calls().size();
    src->Play();
    EXPECT_EQ(null->Calls().size(), before);

    EXPECT_EQ(AudioClips::Load("Hit"), src->Clip());
    EXPECT_EQ(AudioClips::Load(""), nullptr);
    EXPECT_THROW(AudioClips::Load("../secret"), ResourceError);
}

// A long sound made in memory is made once ahead of its first play, and a back end that has
// decoded it hands the bytes back: they are freed, and made again only if asked for.
TEST_F(AudioNull, MadeSoundsAreMadeOnceAndFreedWhenHandedBack) {
    int made = 0;
    AudioClip clip("Loop", [&made] {
        ++made;
        return std::vector<uint8_t>(1000, 7);
    });
    EXPECT_EQ(made, 0);
    clip.Prepare();
    clip.Prepare();
    EXPECT_EQ(clip.Bytes().size(), 1000u);
    EXPECT_EQ(made, 1);

    clip.HandBack();
    clip.Prepare(); // the worker reaching it late makes nothing
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip.Bytes().size(), 1000u);
    EXPECT_EQ(made, 2);

    AudioClip kept("Tone", std::vector<uint8_t>(10, 1));
    kept.HandBack();
    EXPECT_EQ(kept.Bytes().size(), 10u);
}

TEST_F(AudioNull, OneShotsTakeTheirVolumeThePlayersAndTheEffectsGroup) {
    const AudioClip* click = AudioClips::Load("UI_Click");
    OneShotPlayer::Play(click, 0.8f);
    OneShotPlayer::SetVolume(0.5f);
    AudioMixer::SetFloat("SFX_Volume", -20);
    OneShotPlayer::Play(click, 0.8f);
    AudioMixer::SetFloat("SFX_Volume", -80);
    OneShotPlayer::Play(click, 1);
    OneShotPlayer::Play(nullptr, 1);
    auto shots = null->CallsOf(AudioCall::Kind::OneShot);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip, "UI_Click");
    EXPECT_FLOAT_EQ(shots[0].gain, 0.8f);
    EXPECT_NEAR(shots[1].gain, 0.04f, 1e-5f);
    EXPECT_FLOAT_EQ(shots[2].gain, 0);
}

TEST_F(AudioNull, NoSoundDeviceFallsBackToTheNullBackEndWithANote) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    Log::SetEcho(false);
    EXPECT_FALSE(Audio::OpenDevice());
    Log::SetEcho(true);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.Contains("no sound device"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_NE(Audio::Null(), nullptr);
    auto* src = Make("Music")->AddComponent<AudioSource>();
    src->SetClip(AudioClips::Load("World_01"));
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
}
