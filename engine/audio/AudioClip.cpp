/*
 * Looks sounds up by name, keeping one clip per name, and makes in-memory sounds on demand. Bytes,
 * Prepare and HandBack share the clip's mutex, so when a background thread is making the sound,
 * another that asks for it waits and finds it ready.
 */
#include "engine/audio/AudioClip.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Library {
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> byName;
    std::vector<std::unique_ptr<AudioClip>> retired; // old pointers stay valid
};

Library& Lib() {
    static Library lib;
    return lib;
}

} // namespace

const std::vector<uint8_t>& AudioClip::Bytes() const {
    std::lock_guard lock(mutex_);
    if (make_ && !made_) {
        bytes_ = make_();
        made_ = madeOnce_ = true;
    }
    return bytes_;
}

void AudioClip::Prepare() const {
    std::lock_guard lock(mutex_);
    if (!make_ || madeOnce_) return;
    bytes_ = make_();
    made_ = madeOnce_ = true;
}

void AudioClip::HandBack() const {
    std::lock_guard lock(mutex_);
    if (!make_) return;
    made_ = false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(bytes_);
}

const AudioClip* AudioClips::Load(std::string_view name) {
    if (name.empty()) return nullptr;
    auto& lib = Lib();
    std::string key(name);
    if (auto it = lib.byName.find(key); it != lib.byName.end()) return it->second.get();
    std::string base = "sounds/" + key;
    Resources::CheckPath(base);
    std::filesystem::path found;
    std::error_code ec;
    // A name like "step.1" counts as having an extension; if no such file exists, the loop below
    // still tries "step.1.ogg" and the rest.
    if (std::filesystem::path(key).has_extension() &&
        std::filesystem::is_regular_file(Resources::FullPath(base), ec)) {
        found = Resources::FullPath(base);
    } else {
        for (const char* ext : {".ogg", ".wav", ".mp3"}) {
            std::filesystem::path p = Resources::FullPath(base + ext);
            if (std::filesystem::is_regular_file(p, ec)) {
                found = p;
                break;
            }
        }
    }
    // With no file found the path is empty and the clip is cached all the same, so a file added
    // later goes unseen until Reload.
    auto clip = std::make_unique<AudioClip>(key, found);
    return lib.byName.emplace(key, std::move(clip)).first->second.get();
}

void AudioClips::Reload() {
    auto& lib = Lib();
    for (auto& [k, c] : lib.byName)
        lib.retired.push_back(std::move(c));
    lib.byName.clear();
}

} // namespace engine
