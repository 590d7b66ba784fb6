#include "game/common/ToneClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace {

enum class Wave { Sine, Square, Triangle, Noise };

// A tone: notes one after another (0 Hz is a rest), each with a short fade in and out.
struct ToneSpec {
    std::string_view name;
    Wave wave;
    float noteSeconds;
    float gain;
    std::vector<float> notes;
};

// A music loop: voices that play together over the same bars. A voice is a list of notes, each a
// MIDI number (-1 a rest) held for some beats; every voice of a piece spans the same number of
// beats, so the piece loops without a seam.
struct Step {
    int midi;
    float beats;
};
struct Voice {
    Wave wave;
    float gain;
    // Seconds of the attack; the note then decays towards `sustain` and fades out over its last
    // `release` seconds.
    float attack, sustain, release;
    std::vector<Step> steps;
};
struct MusicSpec {
    std::string_view name;
    float bpm;
    std::vector<Voice> voices;
};

// Equal-tempered pitch of a MIDI note number.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

const std::vector<ToneSpec>& Specs() {
    static const std::vector<ToneSpec> specs = [] {
        auto seq = [](std::initializer_list<int> midi) {
            std::vector<float> v;
            for (int m : midi)
                v.push_back(m < 0 ? 0.0f : Note(m));
            return v;
        };
        return std::vector<ToneSpec>{
            {ToneClips::ButtonPress, Wave::Square, 0.04f, 0.2f, seq({84})},
            {ToneClips::ButtonClick, Wave::Sine, 0.06f, 0.4f, seq({88})},
            {ToneClips::PopUp, Wave::Sine, 0.05f, 0.35f, seq({72, 79})},
        };
    }();
    return specs;
}

// Helpers for writing the pieces: a chord's root as bass notes, its tones as a broken chord, and a
// drum pattern, each repeated for one bar of four beats.
std::vector<Step> Bass(std::initializer_list<int> roots, std::initializer_list<float> rhythm) {
    std::vector<Step> v;
    for (int root : roots)
        for (float beats : rhythm)
            v.push_back({root, beats});
    return v;
}
std::vector<Step> Broken(std::initializer_list<std::array<int, 3>> chords, std::initializer_list<int> order,
                         float beats) {
    std::vector<Step> v;
    for (const auto& chord : chords) {
        float used = 0;
        while (used + beats <= 4.0f + 1e-4f) {
            for (int k : order) {
                if (used + beats > 4.0f + 1e-4f) break;
                v.push_back({k < 0 ? -1 : chord[static_cast<size_t>(k % 3)] + 12 * (k / 3), beats});
                used += beats;
            }
        }
    }
    return v;
}
// One bar of drums per letter: 'x' a hit on that eighth, '.' a rest; `pitch` picks the drum (a low
// pitch for the kick, noise for the hat).
std::vector<Step> Drums(std::string_view bar, int bars, int pitch) {
    std::vector<Step> v;
    for (int b = 0; b < bars; ++b)
        for (char c : bar)
            v.push_back({c == 'x' ? pitch : -1, 0.5f});
    return v;
}
const std::vector<MusicSpec>& Music() {
    static const std::vector<MusicSpec> pieces = [] {
        // Chords by MIDI numbers of their three tones.
        using C = std::array<int, 3>;
        const C c{60, 64, 67}, am{57, 60, 64}, f{53, 57, 60}, g{55, 59, 62}, em{52, 55, 59}, e{52, 56, 59},
            dm{50, 53, 57}, bb{46, 50, 53}, cHigh{48, 52, 55}, a{45, 49, 52}, fm{53, 56, 60}, d{50, 54, 57};
        std::vector<MusicSpec> v;

        // The map: an easy walk in C, eight bars.
        v.push_back(
            {ToneClips::World,
             92,
             {{Wave::Triangle, 0.16f, 0.01f, 0.7f, 0.08f, Bass({36, 33, 29, 31, 36, 33, 29, 31}, {2, 2})},
              {Wave::Sine, 0.07f, 0.01f, 0.5f, 0.06f, Broken({c, am, f, g, c, am, f, g}, {0, 1, 2, 1}, 0.5f)},
              {Wave::Sine, 0.12f, 0.02f, 0.6f, 0.08f, {{72, 1},    {76, 1},    {79, 1.5f}, {76, 0.5f},
                                                       {77, 1},    {76, 1},    {72, 2},    {74, 1},
                                                       {72, 1},    {69, 1.5f}, {72, 0.5f}, {71, 2},
                                                       {67, 2},    {72, 1},    {76, 1},    {79, 1.5f},
                                                       {81, 0.5f}, {79, 1},    {77, 1},    {76, 2},
                                                       {74, 1},    {72, 1},    {74, 1.5f}, {76, 0.5f},
                                                       {74, 2},    {-1, 2}}}}});

        // A common fight: A minor, driving eighths.
        v.push_back(
            {ToneClips::BattleNormal,
             128,
             {{Wave::Square, 0.06f, 0.005f, 0.6f, 0.04f,
               Bass({33, 33, 29, 29, 31, 31, 28, 28}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f})},
              {Wave::Triangle, 0.07f, 0.005f, 0.5f, 0.04f,
               Broken({am, am, f, f, g, g, e, e}, {0, 1, 2, 3}, 0.5f)},
              {Wave::Triangle, 0.12f, 0.01f, 0.6f, 0.06f, {{69, 1.5f}, {72, 0.5f}, {76, 2},    {74, 1},
                                                           {72, 1},    {71, 1},    {72, 1},    {69, 1.5f},
                                                           {72, 0.5f}, {77, 2},    {76, 1},    {74, 1},
                                                           {72, 2},    {71, 1.5f}, {74, 0.5f}, {79, 2},
                                                           {77, 1},    {76, 1},    {74, 2},    {76, 1.5f},
                                                           {74, 0.5f}, {71, 1},    {68, 1},    {69, 4}}},
              {Wave::Noise, 0.05f, 0.001f, 0.0f, 0.04f, Drums(".x.x.x.x", 8, 90)},
              {Wave::Sine, 0.2f, 0.002f, 0.0f, 0.1f, Drums("x...x...", 8, 36)}}});

        // An elite: D minor, faster, with a pushing bass.
        v.push_back(
            {ToneClips::BattleElite,
             140,
             {{Wave::Square, 0.07f, 0.005f, 0.6f, 0.03f,
               Bass({38, 38, 34, 34, 36, 36, 33, 33}, {0.75f, 0.75f, 0.5f, 0.75f, 0.75f, 0.5f})},
              {Wave::Triangle, 0.07f, 0.005f, 0.5f, 0.03f,
               Broken({dm, dm, bb, bb, cHigh, cHigh, a, a}, {0, 2, 1, 3}, 0.5f)},
              {Wave::Square, 0.045f, 0.01f, 0.6f, 0.05f, {{74, 1},    {77, 1},    {81, 1},    {79, 0.5f},
                                                          {77, 0.5f}, {76, 2},    {74, 2},    {70, 1},
                                                          {74, 1},    {77, 1},    {76, 0.5f}, {74, 0.5f},
                                                          {72, 4},    {72, 1},    {76, 1},    {79, 1},
                                                          {77, 0.5f}, {76, 0.5f}, {74, 2},    {72, 2},
                                                          {73, 1},    {76, 1},    {79, 1},    {76, 1},
                                                          {73, 4}}},
              {Wave::Noise, 0.05f, 0.001f, 0.0f, 0.035f, Drums("xxxxxxxx", 8, 90)},
              {Wave::Sine, 0.22f, 0.002f, 0.0f, 0.1f, Drums("x..xx...", 8, 36)}}});

        // The boss: E, dark and heavy, half a step above the root for menace.
        v.push_back(
            {ToneClips::BattleBoss,
             150,
             {{Wave::Square, 0.08f, 0.005f, 0.7f, 0.03f,
               Bass({28, 29, 28, 26, 28, 29, 31, 28}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f})},
              {Wave::Triangle, 0.08f, 0.005f, 0.5f, 0.03f,
               Broken({em, fm, em, d, em, fm, g, e}, {0, 1, 2, 1}, 0.5f)},
              {Wave::Square, 0.05f, 0.01f, 0.7f, 0.05f, {{76, 2}, {77, 1}, {76, 1}, {77, 2}, {80, 1},
                                                         {77, 1}, {76, 2}, {74, 1}, {71, 1}, {74, 4},
                                                         {76, 2}, {77, 1}, {79, 1}, {80, 2}, {79, 1},
                                                         {77, 1}, {79, 2}, {77, 1}, {76, 1}, {76, 4}}},
              {Wave::Noise, 0.055f, 0.001f, 0.0f, 0.03f, Drums(".xxx.xxx", 8, 90)},
              {Wave::Sine, 0.24f, 0.002f, 0.0f, 0.09f, Drums("x.x.x.xx", 8, 33)}}});

        // The ending: a slow, bright close in C.
        v.push_back(
            {ToneClips::Ending,
             76,
             {{Wave::Triangle, 0.16f, 0.01f, 0.7f, 0.1f, Bass({36, 31, 33, 29, 36, 31, 29, 36}, {4})},
              {Wave::Sine, 0.06f, 0.02f, 0.6f, 0.08f, Broken({c, g, am, f, c, g, f, c}, {0, 1, 2, 4}, 1.0f)},
              {Wave::Sine,
               0.13f,
               0.03f,
               0.7f,
               0.1f,
               {{79, 2},
                {76, 1},
                {79, 1},
                {79, 2},
                {74, 2},
                {76, 2},
                {72, 2},
                {77, 3},
                {76, 1},
                {79, 2},
                {76, 1},
                {79, 1},
                {84, 2},
                {83, 2},
                {81, 2},
                {79, 1},
                {77, 1},
                {72, 4}}}}});
        return v;
    }();
    return pieces;
}

const ToneSpec* Find(std::string_view name) {
    for (const ToneSpec& s : Specs())
        if (s.name == name) return &s;
    return nullptr;
}
const MusicSpec* FindMusic(std::string_view name) {
    for (const MusicSpec& m : Music())
        if (m.name == name) return &m;
    return nullptr;
}

// Noise from a fixed generator, so that a piece sounds the same every time it is made.
float NoiseSample(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// A sine from a table: the music mixes over a million samples and must be made quickly.
float TableSine(float phase) {
    constexpr int size = 4096;
    static const std::array<float, size> table = [] {
        std::array<float, size> t{};
        for (int i = 0; i < size; ++i)
            t[static_cast<size_t>(i)] =
                std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / size);
        return t;
    }();
    return table[static_cast<size_t>(phase * size) & (size - 1)];
}

float Sample(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
    case Wave::Sine:
        return TableSine(phase);
    case Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Noise:
        return NoiseSample(noise);
    }
    return 0;
}

// Mixes the voices of a piece into samples in [-1, 1]. Every note fades in and out inside its own
// length, so the first and last samples are silent and the loop has no click.
std::vector<float> Mix(const MusicSpec& piece) {
    const float secondsPerBeat = 60.0f / piece.bpm;
    float beats = 0;
    for (const Voice& voice : piece.voices) {
        float b = 0;
        for (const Step& s : voice.steps)
            b += s.beats;
        beats = std::max(beats, b);
    }
    const size_t total = static_cast<size_t>(std::lround(beats * secondsPerBeat * ToneClips::SampleRate));
    std::vector<float> mix(total, 0.0f);
    for (const Voice& voice : piece.voices) {
        uint32_t noise = 12345;
        float at = 0; // in beats
        for (const Step& s : voice.steps) {
            const size_t from = static_cast<size_t>(std::lround(at * secondsPerBeat * ToneClips::SampleRate));
            at += s.beats;
            const size_t to = std::min(
                total, static_cast<size_t>(std::lround(at * secondsPerBeat * ToneClips::SampleRate)));
            if (s.midi < 0 || to <= from) continue;
            const float freq = Note(s.midi);
            // A drum: the kick falls in pitch, the hat is noise; both are short.
            const bool drum = voice.sustain == 0.0f;
            const float length = static_cast<float>(to - from) / ToneClips::SampleRate;
            const float attack = std::min(voice.attack, length / 4);
            const float release = std::min(voice.release, length - attack);
            const float dt = 1.0f / ToneClips::SampleRate;
            // The decay after the attack and the kick's fall in pitch, as factors per sample.
            const float decayStep = std::exp(-6.0f * dt);
            const float sweepStep = std::exp(-30.0f * dt);
            const bool sweep = drum && voice.wave != Wave::Noise;
            float decay = 1, bend = 1, phase = 0;
            for (size_t i = from; i < to; ++i) {
                const float t = static_cast<float>(i - from) * dt;
                float env;
                if (t < attack) {
                    env = t / attack;
                } else if (drum) {
                    env = std::max(0.0f, 1.0f - (t - attack) / release);
                } else {
                    env = voice.sustain + (1 - voice.sustain) * decay;
                    decay *= decayStep;
                }
                if (!drum && length - t < release) env *= (length - t) / release;
                mix[i] += Sample(voice.wave, phase, noise) * env * voice.gain;
                phase += (sweep ? freq * (1.0f + 3.0f * bend) : freq) * dt;
                phase -= std::floor(phase);
                bend *= sweepStep;
            }
        }
    }
    return mix;
}

std::vector<float> RenderTone(const ToneSpec& spec) {
    const int perNote = static_cast<int>(spec.noteSeconds * ToneClips::SampleRate);
    const int fade = std::max(1, std::min(perNote / 4, ToneClips::SampleRate / 200));
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(perNote) * spec.notes.size());
    uint32_t noise = 12345;
    for (float freq : spec.notes) {
        float phase = 0;
        for (int i = 0; i < perNote; ++i) {
            float env = 1.0f;
            if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
            if (perNote - i < fade) env = static_cast<float>(perNote - i) / static_cast<float>(fade);
            samples.push_back(freq > 0 ? Sample(spec.wave, phase, noise) * env * spec.gain : 0.0f);
            phase += freq / static_cast<float>(ToneClips::SampleRate);
            phase -= std::floor(phase);
        }
    }
    return samples;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // One byte at a time: g++ 12 at -O2 warns falsely about a range insert here.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Wav(const std::vector<float>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, ToneClips::SampleRate);
    Put32(out, ToneClips::SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float v : samples)
        Put16(out, static_cast<uint16_t>(
                       static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
    return out;
}

} // namespace

std::vector<uint8_t> ToneClips::RenderWav(std::string_view name) {
    if (const MusicSpec* piece = FindMusic(name)) return Wav(Mix(*piece));
    if (const ToneSpec* spec = Find(name)) return Wav(RenderTone(*spec));
    return {};
}

bool ToneClips::IsMusic(std::string_view name) {
    return FindMusic(name) != nullptr;
}

void ToneClips::PrepareMusic() {
    // The sound device opens with the window, after this is called: the first frame looks. With
    // no device nothing is ever played, and the loops (about 4 MB) are not made at all.
    static bool asked = false;
    if (asked) return;
    asked = true;
    engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [] {
        static bool looked = false;
        if (looked) return;
        looked = true;
        if (engine::Audio::Null()) return;
        std::vector<const engine::AudioClip*> clips;
        for (const MusicSpec& piece : Music())
            clips.push_back(Get(piece.name));
        // Joined at exit, before the clips it fills (made earlier, so destroyed later) go away.
        static std::jthread worker([clips] {
            for (const engine::AudioClip* clip : clips)
                if (clip) clip->Prepare();
        });
    });
}

const engine::AudioClip* ToneClips::Get(std::string_view name) {
    const engine::AudioClip* shipped = engine::AudioClips::Load(name);
    if (shipped && shipped->HasFile()) return shipped;
    if (!Find(name) && !FindMusic(name)) return nullptr;

    static std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second.get();
    // The music is long: it is made when it is first played, not when a scene lists it.
    std::unique_ptr<engine::AudioClip> clip =
        IsMusic(name) ? std::make_unique<engine::AudioClip>(
                            std::string(name), [key = std::string(name)] { return RenderWav(key); })
                      : std::make_unique<engine::AudioClip>(std::string(name), RenderWav(name));
    return made.emplace(std::string(name), std::move(clip)).first->second.get();
}
