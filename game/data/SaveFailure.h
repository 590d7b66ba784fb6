#pragma once
// Why a save could not be written, as far as the player can do something about it. The save
// store tells only that a save failed (and logs its reason); the notice names the cause it can
// see at the save folder.
#include <cstdint>
#include <filesystem>
#include <optional>

enum class SaveFailure {
    Unknown,          // nothing wrong to be seen at the folder
    NoSpace,          // the disk that holds the folder is (nearly) full
    FolderNotWritable // the folder, or the first folder above it that exists, is not a folder or
                      // cannot be written to
};

// The cause seen at `folder`; `freeBytes` is the room left on its disk when known.
SaveFailure SaveFailureAt(const std::filesystem::path& folder, std::optional<uint64_t> freeBytes);
// The same with the room the file system reports.
SaveFailure SaveFailureAt(const std::filesystem::path& folder);
