#pragma once
// Named records saved as binary files in the user's data folder ($XDG_DATA_HOME/kelm, by default
// ~/.local/share/kelm), or in KELM_SAVE_DIR. A save goes to a temporary file that is flushed to
// disk and then renamed over the old one, so a crash never leaves half a save. Each file starts
// with a magic number, a format version and a checksum. A file that fails its checks is renamed
// aside ("<name>.sav.damaged"), the error is logged, and the load acts as if there were no file.
// Callers that find a file readable but unusable set it aside the same way (SetAside). A file
// that is there but cannot be read (a folder the user may not open) is not the same as no file:
// it is logged and reported as a failure (Failures), and from then on never written over or
// deleted, until a later read of it goes well or finds no file.
//
// One copy of the game uses a folder at a time: LockFolder holds a lock on it for as long as the
// process lives. Each save also holds its temporary file while it writes it, so a save never
// writes into, renames or removes the temporary file of a save another process is writing.
//
// SaveInBackground hands the writing (and its flush to disk) to the store's writer thread, so a
// frame never waits for the disk. Every other call waits first for the writes of its name, so
// the store reads as if each save had finished when it was asked for; Flush waits for all of them
// (the app calls it before it ends). The store is used from one thread, the game's; the writer
// thread never logs or calls back: what it did is reported on the game's thread, at the end of a
// frame or in the next call that waits.
//
//   struct Hero { int hp; std::string name;
//       template <class V> void Visit(V& v) { v("hp", hp); v("name", name); } };
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/save/SaveCodec.h"

namespace engine {

class SaveStore {
public:
    // The folder, read from the environment on every call.
    static std::filesystem::path Folder();
    static std::filesystem::path PathOf(std::string_view name);

    // Names are letters, digits, '_' and '-' (1 to 64 of them); others throw std::invalid_argument.
    static bool Exists(std::string_view name);
    static bool Delete(std::string_view name);

    // Keeps a bad file under a new name ("<name>.sav.<kind>", then ".<kind>.2", ... when taken;
    // kind is a plain word such as "damaged"), so that it reads as absent from now on and nothing
    // is lost, and logs the error with the reason. Returns the new path, or an empty path when the
    // file could not be moved.
    static std::filesystem::path SetAside(std::string_view name, const std::string& reason,
                                          std::string_view kind = "damaged");

    // Writes now and waits. False when the file could not be written; the old file is then
    // untouched. A failure is reported (Failures).
    template <class T> static bool Save(std::string_view name, const T& record) {
        SaveWriter writer;
        writer.Write(record);
        return WritePayload(name, writer.Bytes());
    }

    // Takes a copy of the record now and writes it on the writer thread, whole, flushed and
    // renamed as Save does. A newer save of the same name that finds this one still waiting
    // replaces it. A failure is reported (Failures).
    template <class T> static void SaveInBackground(std::string_view name, const T& record) {
        SaveWriter writer;
        writer.Write(record);
        WriteInBackground(name, std::move(writer.Bytes()));
    }

    // Waits until every save asked for is on disk (or has failed) and reports what failed.
    static void Flush();

    // Failures: the first failed save of a name, and the first after one that went well, is
    // logged once with the file's path and the reason, and the listener (if any) is called with
    // the name. Saves that keep failing after it are not reported again. A file that cannot be
    // read is a failure of its name in the same way.
    static void SetFailureListener(std::function<void(std::string_view name)> listener);

    // What went wrong with a name's file, in the terms a player can act on: the last failure
    // reported for it, or None once a save or read of it went well.
    enum class Problem {
        None,
        NoSpace,     // the disk (or the user's quota) is full
        NotWritable, // the folder or the file may not be written, or cannot be made
        NotReadable, // the file is there but cannot be read; it is kept as it is
        Other,       // anything else (an interrupted write, another copy writing it)
    };
    static Problem ProblemOf(std::string_view name);

    // Holds the folder for this process (made if missing), so that a second copy of the game
    // finds it taken. Held until the process ends; asking again while held changes nothing.
    enum class FolderLock {
        Held,     // this process holds it
        Taken,    // another process holds it
        Unlocked, // it could not be locked (reason says why); nothing is held
    };
    static FolderLock LockFolder(std::string* reason = nullptr);

    // Start-up: removes the temporary files that saves killed before their rename left in the
    // folder, with one log line naming them (in order), and leaves those a running save holds.
    // Returns how many it removed.
    static int RemoveStaleTemporaries();

    // True when the record came from the file; otherwise record = defaultValue.
    template <class T> static bool Load(std::string_view name, T& record, const T& defaultValue) {
        std::string payload;
        bool legacy = false;
        switch (ReadPayload(name, payload, legacy)) {
        case ReadResult::Ok: {
            T loaded = defaultValue;
            SaveReader reader(payload.data(), payload.size(), legacy);
            reader.Read(loaded);
            if (reader.Ok() && reader.AtEnd()) {
                record = std::move(loaded);
                return true;
            }
            SetAside(name, "its content does not match the record");
            break;
        }
        case ReadResult::Damaged:
        case ReadResult::Missing:
        case ReadResult::Unreadable:
            break;
        }
        record = defaultValue;
        return false;
    }

    // Tests: the moments of every write, in order. A hook set here runs at each of them, on the
    // thread that writes; one that throws stands for a crash at that moment (the write stops
    // there, leaving the files as they are, and is reported as interrupted). One that blocks
    // holds the write at that moment, so that a test can kill the process there.
    enum class WriteMoment {
        Started,          // nothing of this save on disk yet
        TemporaryOpened,  // the temporary file is made, empty
        TemporaryWritten, // the temporary file holds the whole save, not yet flushed to disk
        TemporaryFlushed, // flushed, not yet renamed over the old save
        Renamed,          // the new save is in place, its folder not yet flushed
    };
    static void SetWriteHook(std::function<void(WriteMoment)> hook);

private:
    enum class ReadResult { Missing, Ok, Damaged, Unreadable };
    static bool WritePayload(std::string_view name, const std::string& payload);
    static void WriteInBackground(std::string_view name, std::string payload);
    // Waits for the writes of one name (every name when empty) and reports their results.
    static void WaitFor(std::string_view name);
    static ReadResult ReadPayload(std::string_view name, std::string& payload, bool& legacy);
    // The file of a name that is there but could not be read, which nothing may replace.
    static bool Unreadable(std::string_view name);
    static void ReadFailed(std::string_view name, const std::filesystem::path& path,
                           const std::string& reason);
    static void ReadWentWell(std::string_view name);
};

} // namespace engine
