// Music and sounds: the volume rule, the battle music by tile grade, effect and widget sounds, and
// the project's own tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/ui/InputSimulator.h"
#include "engine/ui/SpriteWidget.h"
#include "game/common/BGM_Manager.h"
#include "game/common/SFXSound.h"
#include "game/common/ToneClips.h"
#include "game/common/UISound.h"
#include "game/common/VolumeRule.h"
#include "game/scenes/WorldScenes.h"
#include "tests/game/common_fixture.h"

namespace {

using engine::AudioCall;
using KelmDefine::TileEventType;

// Fixture for the audio tests. They judge sound by the backend calls that AudioCalls() records
// (Play, Stop, OneShot), so a test that cares only about what comes next clears the record first.
class AudioTest : public kelm::test::CommonTest {
protected:
    // Counts over the whole record, so expected numbers are running totals since the last
    // ClearCalls, not the result of the latest step.
    int CountOf(AudioCall::Kind kind) const { return static_cast<int>(AudioCalls().CallsOf(kind).size()); }
    // Looks at Play calls only; one-shots never show up here. The empty string means that nothing
    // was played.
    std::string LastPlayed() const {
        auto plays = AudioCalls().CallsOf(AudioCall::Kind::Play);
        return plays.empty() ? "" : plays.back().clip;
    }

    // Gives every list exactly one clip, which leaves the random pick no choice: the clip name
    // alone then tells which list was used. A test that needs a real choice replaces the list
    // afterwards.
    BGM_Manager* MakeMusic() {
        engine::Object* o = Make("BGM");
        auto* source = o->AddComponent<engine::AudioSource>();
        source->SetGroup(engine::MixerGroup::Music);
        auto* bgm = o->AddComponent<BGM_Manager>();
        bgm->audioSource = source;
        bgm->worldList = {ToneClips::Get(ToneClips::World)};
        bgm->BattleNormalList = {ToneClips::Get(ToneClips::BattleNormal)};
        bgm->BattleEliteList = {ToneClips::Get(ToneClips::BattleElite)};
        bgm->BattleBossList = {ToneClips::Get(ToneClips::BattleBoss)};
        bgm->EndingList = {ToneClips::Get(ToneClips::Ending)};
        return bgm;
    }
    // The hook reads the member when it is called, so it reports the latest selection. It holds
    // this and is therefore valid only while the fixture lives.
    void SelectTile(std::optional<TileEventType> tile) {
        selected = tile;
        WorldHooks::selectTileEvent = [this] { return selected; };
    }
    // Empty means that a world map exists but no tile is selected, which is a different case from
    // the hook not being set at all.
    std::optional<TileEventType> selected;
};

TEST_F(AudioTest, VolumeRuleInDecibels) {
    struct Case {
        float value;
        float decibels;
    };
    // Above zero the rule is a straight line, 40 x value - 40: 0.25 gives 10 - 40 = -30, and 0.001
    // gives 0.04 - 40 = -39.96. Zero leaves that line and drops to -80 instead of -40.
    for (Case c : {Case{1, 0}, Case{0.5f, -20}, Case{0.25f, -30}, Case{0.001f, -39.96f}, Case{0, -80}}) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(VolumeRule::ToDecibels(c.value), c.decibels, 1e-3f);
    }
    // The two settings differ so that a mix-up of the music and effect parameters would show.
    DataManager::settingData.value_BGM = 0;
    DataManager::settingData.value_SFX = 0.5f;
    VolumeRule::ApplySettings();
    // Both start at 1, which is neither expected result, so a value that was never written cannot
    // pass.
    float bgm = 1, sfx = 1;
    ASSERT_TRUE(engine::AudioMixer::GetFloat("BGM_Volume", bgm));
    ASSERT_TRUE(engine::AudioMixer::GetFloat("SFX_Volume", sfx));
    EXPECT_FLOAT_EQ(bgm, -80);
    EXPECT_FLOAT_EQ(sfx, -20);
}

TEST_F(AudioTest, BattleMusicFollowsTheSelectedTileAndATestBattleKeepsTheMusic) {
    BGM_Manager* bgm = MakeMusic();
    // No frame has been stepped yet, so the instance must already be set when AddComponent
    // returns.
    EXPECT_EQ(BGM_Manager::instance.Get(), bgm);
    bgm->PlayWorldBGM();
    EXPECT_EQ(LastPlayed(), ToneClips::World);
    EXPECT_TRUE(bgm->audioSource->IsPlaying());

    // Drops the world music's Play call, so the empty record below speaks for the two battle calls
    // alone. The world music itself keeps playing, and IsPlaying checks that neither call stopped
    // it.
    AudioCalls().ClearCalls();
    bgm->PlayBattleBGM(); // no world map at all
    SelectTile(std::nullopt);
    bgm->PlayBattleBGM(); // a world map without a selected tile
    EXPECT_TRUE(AudioCalls().Calls().empty());
    EXPECT_TRUE(bgm->audioSource->IsPlaying());

    struct Case {
        TileEventType tile;
        std::string_view clip;
    };
    // One tile of each grade. The calls follow each other without a stop, so each one must replace
    // the music that the previous one started.
    for (Case c : {Case{TileEventType::Enemy_Boss_Skeleton, ToneClips::BattleBoss},
                   Case{TileEventType::Enemy_Elite_Demon, ToneClips::BattleElite},
                   Case{TileEventType::Enemy_Normal_Zombie, ToneClips::BattleNormal}}) {
        SelectTile(c.tile);
        bgm->PlayBattleBGM();
        EXPECT_EQ(LastPlayed(), c.clip);
    }
    bgm->PlayEndingBGM();
    EXPECT_EQ(LastPlayed(), ToneClips::Ending);
    EXPECT_FLOAT_EQ(bgm->audioSource->Volume(), 1.0f); // the mixer alone sets the music level
}

TEST_F(AudioTest, PicksAreUniformOverTheListAndAnEmptyListIsAnErrorThatPlaysNothing) {
    BGM_Manager* bgm = MakeMusic();
    bgm->worldList = {ToneClips::Get(ToneClips::World), ToneClips::Get(ToneClips::Ending)};
    std::map<std::string, int> seen;
    // A fair pick between two clips gives about 100 each in 200 draws, with a standard deviation
    // near 7. The bound of 60 lies more than five deviations below that, so chance practically
    // never fails the test, while a clear bias does.
    for (int i = 0; i < 200; ++i) {
        bgm->PlayWorldBGM();
        ++seen[LastPlayed()];
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[std::string(ToneClips::World)], 60);
    EXPECT_GT(seen[std::string(ToneClips::Ending)], 60);

    // The error is expected, so it is kept off the console. The echo switch is shared by all tests
    // and is turned back on right after the call.
    engine::Log::SetEcho(false);
    // Must exist before PlayEndingBGM runs, or the message would be missed.
    engine::LogCapture log;
    bgm->EndingList.clear();
    AudioCalls().ClearCalls();
    bgm->PlayEndingBGM();
    engine::Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("EndingList"));
    EXPECT_EQ(CountOf(AudioCall::Kind::Play), 0);
    // The empty list has to be noticed before the running music is touched; a Stop here would
    // leave the game silent.
    EXPECT_EQ(CountOf(AudioCall::Kind::Stop), 0);
}

TEST_F(AudioTest, EffectSoundsPlayOnEveryEnablingAndNeverAtEffectVolumeZero) {
    engine::Object* fx = Make("FX");
    // Kept inactive during set-up, so the first enabling is the SetActive(true) below, when
    // source, clip and volume are in place.
    fx->SetActive(false);
    auto* source = fx->AddComponent<engine::AudioSource>();
    source->SetClip(ToneClips::Get(ToneClips::PopUp));
    auto* sound = fx->AddComponent<SFXSound>();
    sound->audioSource = source;
    sound->volume = 0.5f;

    DataManager::settingData.value_SFX = 0.8f;
    fx->SetActive(true);
    EXPECT_EQ(CountOf(AudioCall::Kind::Play), 1);
    // The sound's own volume times the effects setting: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_EQ(CountOf(AudioCall::Kind::Play), 2);

    // Only the setting changes here, not the component, so the setting has to be read again at
    // each enabling. The count staying at 2 shows that no Play was issued, not even a silent one.
    DataManager::settingData.value_SFX = 0;
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_EQ(CountOf(AudioCall::Kind::Play), 2);
}

TEST_F(AudioTest, WidgetSoundsPlayAtTouchDownOrOnTheTapAndNotAtEffectVolumeZero) {
    // Builds a touchable widget with a UISound of the given kind. The two widgets stand 800 units
    // apart so that a touch meant for one does not reach the other.
    auto makeWidget = [&](const char* name, float x, UISound::WorkType type) {
        engine::Object* o = uiRoot->CreateChild(name);
        o->transform.localPosition = {x, 0, 0};
        auto* sprite = o->AddComponent<engine::SpriteWidget>();
        sprite->AddCollider();
        auto* sound = o->AddComponent<UISound>();
        sound->audioClip = ToneClips::Get(ToneClips::ButtonClick);
        sound->workType = type;
        sound->volume = 0.5f;
        return o;
    };
    engine::Object* press = makeWidget("Press", -400, UISound::WorkType::Press);
    engine::Object* click = makeWidget("Click", 400, UISound::WorkType::Click);

    // The simulator only queues the touch; it takes effect in the next Step, so each action is
    // followed by one before anything is checked.
    ASSERT_TRUE(engine::InputSimulator::PressOn(*press));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 1);
    // The flag is true between touch-down and touch-up, and the release has to clear it without a
    // second sound.
    EXPECT_TRUE(press->GetComponent<UISound>()->isPress);
    ASSERT_TRUE(engine::InputSimulator::ReleaseOn(*press));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 1);
    EXPECT_FALSE(press->GetComponent<UISound>()->isPress);
    // A tap holds both the touch-down and the touch-up, yet adds only one sound.
    ASSERT_TRUE(engine::InputSimulator::TapOn(*press));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 2);

    // A touch-up that never arrived (the widget was hidden while held) leaves the flag set; the
    // next touch-down still sounds, and its touch-up does not.
    press->GetComponent<UISound>()->isPress = true;
    ASSERT_TRUE(engine::InputSimulator::PressOn(*press));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 3);
    ASSERT_TRUE(engine::InputSimulator::ReleaseOn(*press));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 3);
    AudioCalls().ClearCalls();

    // The Click kind is the other way round: silent at touch-down, one sound once the touch is
    // released on the same widget.
    ASSERT_TRUE(engine::InputSimulator::PressOn(*click));
    driver.Step();
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 0);
    ASSERT_TRUE(engine::InputSimulator::ReleaseOn(*click));
    driver.Step();
    auto shots = AudioCalls().CallsOf(AudioCall::Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.back().clip, ToneClips::ButtonClick);
    EXPECT_NEAR(shots.back().gain, 0.5f, 1e-4f); // volume x effects volume 1 x mixer 0 dB

    DataManager::settingData.value_SFX = 0;
    ASSERT_TRUE(engine::InputSimulator::TapOn(*press));
    ASSERT_TRUE(engine::InputSimulator::TapOn(*click));
    driver.Step();
    // The one shot counted is the click from above, because the record was not cleared; neither
    // tap added to it.
    EXPECT_EQ(CountOf(AudioCall::Kind::OneShot), 1);
}

TEST_F(AudioTest, EveryToneIsAWellFormedWavAndUnknownNamesGiveNothing) {
    for (std::string_view name :
         {ToneClips::World, ToneClips::BattleNormal, ToneClips::BattleElite, ToneClips::BattleBoss,
          ToneClips::Ending, ToneClips::ButtonPress, ToneClips::ButtonClick, ToneClips::PopUp}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> wav = ToneClips::RenderWav(name);
        // The header takes 44 bytes. This has to be an ASSERT, since the reads below would run
        // past the end of a shorter vector.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
        // Bytes 40 to 43 hold the size of the sample data, lowest byte first: 0x10 0x27 0 0 is
        // 10000. The top byte is widened to unsigned before its shift, because a value of 128 or
        // more would not fit a signed int.
        uint32_t dataBytes =
            wav[40] | (wav[41] << 8) | (wav[42] << 16) | (static_cast<uint32_t>(wav[43]) << 24);
        EXPECT_EQ(dataBytes + 44, wav.size());
        bool loud = false;
        // Reads 16-bit samples, low byte first. The cast restores the sign: 0xFC17 is 64535 as a
        // plain int but -1001 as a sample. One sample beyond 1000 is enough to prove that the tone
        // is not silence.
        for (size_t i = 44; i + 1 < wav.size(); i += 2)
            loud |= std::abs(static_cast<int16_t>(wav[i] | (wav[i + 1] << 8))) > 1000;
        EXPECT_TRUE(loud);
        const engine::AudioClip* clip = ToneClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        // A second request gives the same object, so a clip is not rendered anew for each user and
        // pointers to it can be compared.
        EXPECT_EQ(ToneClips::Get(name), clip);
    }
    EXPECT_TRUE(ToneClips::RenderWav("NoSuchTone").empty());
    EXPECT_EQ(ToneClips::Get("NoSuchTone"), nullptr);
}

// Each music key is a piece that loops: several seconds long, silent at both ends so that the seam
// never clicks, and quieter than the effects it plays under.
TEST_F(AudioTest, EachMusicKeyIsALoopUnderTheEffects) {
    // Largest absolute sample after the 44-byte header. The sample is promoted to int before abs,
    // so even -32768 has a valid result.
    auto peakOf = [](const std::vector<uint8_t>& wav) {
        int peak = 0;
        for (size_t i = 44; i + 1 < wav.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(wav[i] | (wav[i + 1] << 8))));
        return peak;
    };
    // Becomes the peak of the loudest effect; each music piece is compared with that one value.
    int effects = 0;
    for (std::string_view name : {ToneClips::ButtonPress, ToneClips::ButtonClick, ToneClips::PopUp}) {
        EXPECT_FALSE(ToneClips::IsMusic(name)) << name;
        effects = std::max(effects, peakOf(ToneClips::RenderWav(name)));
    }
    for (std::string_view name : {ToneClips::World, ToneClips::BattleNormal, ToneClips::BattleElite,
                                  ToneClips::BattleBoss, ToneClips::Ending}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ToneClips::IsMusic(name));
        std::vector<uint8_t> wav = ToneClips::RenderWav(name);
        ASSERT_GT(wav.size(), 44u);
        // Two bytes per sample and a single channel. At a rate of 20000, for instance, 800000 data
        // bytes would be 400000 samples, or 20 seconds.
        double seconds = static_cast<double>(wav.size() - 44) / 2 / ToneClips::SampleRate;
        EXPECT_GT(seconds, 10.0);
        EXPECT_LT(seconds, 60.0);
        // Turns a sample index into its two bytes: sample 3 lies at bytes 50 and 51.
        auto at = [&](size_t sample) {
            return static_cast<int16_t>(wav[44 + 2 * sample] | (wav[45 + 2 * sample] << 8));
        };
        // Index of the last sample: 20 data bytes are 10 samples, so the last is 9.
        size_t last = (wav.size() - 44) / 2 - 1;
        EXPECT_LT(std::abs(at(0)), 200);
        EXPECT_LT(std::abs(at(last)), 200);
        // Played at the music source's own volume.
        EXPECT_LT(peakOf(wav) * WorldScenes::MusicVolume, effects);
        // Not one repeated bar: the second half differs from the first.
        size_t half = (last + 1) / 2;
        // Compares every 97th sample with the one half a piece later and asks for more than a
        // tenth of them to differ clearly. With a half of 97000 samples that is 1000 probes, of
        // which over 100 must differ. Since half is rounded down, i + half never passes the last
        // sample.
        int differing = 0;
        for (size_t i = 0; i < half; i += 97)
            differing += std::abs(at(i) - at(i + half)) > 500 ? 1 : 0;
        EXPECT_GT(differing, static_cast<int>(half / 97 / 10));
    }
}

} // namespace

// The synthesised tones live only in memory; the real mixer (on SDL's dummy device) decodes and
// plays them without any file behind them.
TEST(ToneClipsMixer, MemoryTonesPlayThroughSdlMixer) {
    const engine::AudioClip* clip = ToneClips::Get(ToneClips::ButtonClick);
    ASSERT_NE(clip, nullptr);
    // The clip carries its sound as bytes and names no file, so the mixer has to decode it from
    // memory.
    EXPECT_FALSE(clip->HasFile());
    EXPECT_FALSE(clip->Bytes().empty());
    std::string why;
    auto mixer = engine::SdlAudioBackend::Open(why);
    // A machine that cannot open a device skips the test instead of failing it; the reason comes
    // back through why.
    if (!mixer) GTEST_SKIP() << "no SDL sound device: " << why;
    int voice = mixer->Play(clip, 1.0f, false);
    EXPECT_GE(voice, 0);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    // A music loop is made when it is first played, and loops.
    int music = mixer->Play(ToneClips::Get(ToneClips::World), 1.0f, true);
    // The first voice was never stopped, so the loop has to find a voice of its own beside it.
    EXPECT_GE(music, 0);
    EXPECT_TRUE(mixer->IsPlaying(music));
}
