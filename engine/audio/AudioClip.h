#pragma once
// A sound under resources/sounds/. Like sprites, clips are shared (the same name gives the same
// object) and a clip whose file is missing still exists: it plays silently and is recorded.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file)
        : name_(std::move(name)), file_(std::move(file)) {}
    const std::string& Name() const { return name_; }
    bool HasFile() const { return !file_.empty(); }
    const std::filesystem::path& File() const { return file_; }

private:
    std::string name_;
    std::filesystem::path file_;
};

class AudioClips {
public:
    // "sounds/<name>" with the extension given, or the first of .ogg, .wav, .mp3 that exists.
    // nullptr for an empty name; throws ResourceError for a path that leaves the resources.
    static const AudioClip* Load(std::string_view name);
    static void Reload();  // tests that change the resource root
};

} // namespace engine
