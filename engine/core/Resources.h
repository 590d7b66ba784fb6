#pragma once
// Shipped content, found by paths relative to the resource root (resources/ by default).
// Paths that come from table content are confined to that root: "..", absolute paths and
// backslashes are refused.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // The folder every resource path is relative to. Defaults to KELM_RESOURCE_DIR from the
    // environment, else <source>/resources, else ./resources next to the executable.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();

    // Throws ResourceError naming the path when it is refused.
    static void CheckPath(std::string_view path);
    // A relative path with each "folder/.." taken out (and the empty and "." parts around them),
    // so that one that climbs back where it was is read as what it names; nothing when it climbs
    // above its first folder. A path without ".." is given back as it is.
    static std::optional<std::string> Resolve(std::string_view path);

    // The whole file, every byte kept (carriage returns included). Throws ResourceError when the
    // path is refused or the file does not exist.
    static std::string ReadText(std::string_view path);
    // Same, but an absent file gives false instead of an error.
    static bool TryReadText(std::string_view path, std::string& out);
    // A file's bytes in a buffer that is not cleared before the read: for a reader of many texts,
    // where clearing each first would be one more pass over it. A buffer with room for the file
    // (and one byte more) is read into again; else one of about the file's size replaces it.
    struct TextBuffer {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
        size_t room = 0;
        std::string_view View() const { return {bytes.get(), size}; }
    };
    static bool TryReadText(std::string_view path, TextBuffer& out);

    // While one lives on this thread, files directly inside `folder` (a path as TryReadText takes
    // it) are opened by their name in that folder, held open, instead of by their whole path:
    // start-up reads dozens of tables from one folder. Reads give what they would without it; a
    // folder that cannot be opened, or a root changed meanwhile, reads by whole paths.
    class HeldFolder {
    public:
        explicit HeldFolder(std::string_view folder);
        ~HeldFolder();
        HeldFolder(const HeldFolder&) = delete;
        HeldFolder& operator=(const HeldFolder&) = delete;

    private:
        friend class Resources;
        std::string folder_; // with its ending '/'
        std::string root_;
        int fd_ = -1;
        HeldFolder* outer_;
    };
    static bool Exists(std::string_view path);
    // The message for a missing resource: the full path looked in and the folders searched.
    static std::string Missing(std::string_view path);

    // File names (not paths) directly inside a folder, sorted. An absent folder gives an empty list.
    static std::vector<std::string> List(std::string_view folder);

    static std::filesystem::path FullPath(std::string_view path);

private:
    // The regular file at path opened for reading, and its size; -1 when there is none.
    static int OpenText(std::string_view path, size_t& size);
    // Reads the file open as fd (of `size` bytes when opened) to its end and closes it: the first
    // size + 1 bytes into `into`, any more onto `more`. Gives the bytes read in all.
    static size_t ReadOpen(int fd, std::string_view path, size_t size, char* into, std::string& more);
};

} // namespace engine
