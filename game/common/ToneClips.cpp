#include "game/common/ToneClips.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace {

enum class Wave { Sine, Square, Triangle };

// A tone: notes one after another (0 Hz is a rest), each with a short fade in and out.
struct ToneSpec {
    std::string_view name;
    Wave wave;
    float noteSeconds;
    float gain;
    std::vector<float> notes;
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
            {ToneClips::World, Wave::Sine, 0.25f, 0.35f,
             seq({60, 64, 67, 72, 67, 64, 60, -1, 57, 60, 64, 69, 64, 60, 57, -1})},
            {ToneClips::BattleNormal, Wave::Triangle, 0.15f, 0.35f,
             seq({57, 60, 64, 60, 57, 60, 64, 67, 55, 59, 62, 59, 55, 59, 62, 65})},
            {ToneClips::BattleElite, Wave::Triangle, 0.13f, 0.35f,
             seq({50, 53, 57, 53, 50, 53, 57, 60, 49, 52, 56, 52, 49, 52, 56, 59})},
            {ToneClips::BattleBoss, Wave::Square, 0.12f, 0.18f,
             seq({45, 45, 48, 45, 51, 50, 48, 45, 44, 44, 47, 44, 50, 49, 47, 44})},
            {ToneClips::Ending, Wave::Sine, 0.4f, 0.35f, seq({72, 71, 69, 67, 65, 64, 62, 60})},
            {ToneClips::ButtonPress, Wave::Square, 0.04f, 0.2f, seq({84})},
            {ToneClips::ButtonClick, Wave::Sine, 0.06f, 0.4f, seq({88})},
            {ToneClips::PopUp, Wave::Sine, 0.05f, 0.35f, seq({72, 79})},
        };
    }();
    return specs;
}

const ToneSpec* Find(std::string_view name) {
    for (const ToneSpec& s : Specs())
        if (s.name == name) return &s;
    return nullptr;
}

float Sample(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0;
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
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<uint8_t> ToneClips::RenderWav(std::string_view name) {
    const ToneSpec* spec = Find(name);
    if (!spec) return {};
    const int perNote = static_cast<int>(spec->noteSeconds * SampleRate);
    const int fade = std::max(1, std::min(perNote / 4, SampleRate / 200));
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(perNote) * spec->notes.size());
    for (float freq : spec->notes) {
        float phase = 0;
        for (int i = 0; i < perNote; ++i) {
            float env = 1.0f;
            if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
            if (perNote - i < fade) env = static_cast<float>(perNote - i) / static_cast<float>(fade);
            float v = freq > 0 ? Sample(spec->wave, phase) * env * spec->gain : 0.0f;
            samples.push_back(static_cast<int16_t>(std::lround(v * 32767.0f)));
            phase += freq / static_cast<float>(SampleRate);
            phase -= std::floor(phase);
        }
    }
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
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

const engine::AudioClip* ToneClips::Get(std::string_view name) {
    const engine::AudioClip* shipped = engine::AudioClips::Load(name);
    if (shipped && shipped->HasFile()) return shipped;
    if (!Find(name)) return nullptr;

    static std::map<std::string, std::unique_ptr<engine::AudioClip>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second.get();
    auto clip = std::make_unique<engine::AudioClip>(std::string(name), RenderWav(name));
    return made.emplace(std::string(name), std::move(clip)).first->second.get();
}
