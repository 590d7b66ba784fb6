#pragma once
// A sound under resources/sounds/, or one made in memory (encoded bytes such as a WAV). Like
// sprites, clips are shared (the same name gives the same object) and a clip whose file is missing
// still exists: it plays silently and is recorded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file)
        : name_(std::move(name)), file_(std::move(file)) {}
    AudioClip(std::string name, std::vector<uint8_t> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}
    // A clip whose encoded sound is made by `make` the first time it is asked for (a long sound
    // synthesised in memory): nothing is made until a back end plays it.
    AudioClip(std::string name, std::function<std::vector<uint8_t>()> make)
        : name_(std::move(name)), make_(std::move(make)) {}
    const std::string& Name() const { return name_; }
    bool HasFile() const { return !file_.empty(); }
    const std::filesystem::path& File() const { return file_; }
    // The encoded sound of a clip made in memory (made now if it is made on first use, from any
    // thread); empty for clips read from files.
    const std::vector<uint8_t>& Bytes() const;
    // Makes the sound of a clip made on first use unless it was made before (a background
    // thread calls this ahead of the first play); a sound already handed back is not made again.
    void Prepare() const;
    // A back end that has decoded the sound into its own buffer hands the encoded bytes back: a
    // clip made on first use frees them, and makes them again if they are ever asked for. Other
    // clips keep theirs. Called from the thread that plays sounds.
    void HandBack() const;

private:
    std::string name_;
    std::filesystem::path file_;
    std::function<std::vector<uint8_t>()> make_;
    mutable std::mutex mutex_;
    mutable bool made_ = false;     // bytes_ holds the made sound
    mutable bool madeOnce_ = false; // made at least once
    mutable std::vector<uint8_t> bytes_;
};

class AudioClips {
public:
    // "sounds/<name>" with the extension given, or the first of .ogg, .wav, .mp3 that exists.
    // nullptr for an empty name; throws ResourceError for a path that leaves the resources.
    static const AudioClip* Load(std::string_view name);
    static void Reload(); // tests that change the resource root
};

} // namespace engine
