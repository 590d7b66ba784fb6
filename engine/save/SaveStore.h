#pragma once
// Named records saved as binary files in the user's data folder ($XDG_DATA_HOME/kelm, by default
// ~/.local/share/kelm), or in KELM_SAVE_DIR. A save goes to a temporary file that is flushed to
// disk and then renamed over the old one, so a crash never leaves half a save. Each file starts
// with a magic number, a format version and a checksum. A file that fails its checks is renamed
// aside ("<name>.sav.damaged"), the error is logged, and the load acts as if there were no file.
// Callers that find a file readable but unusable set it aside the same way (SetAside).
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

    // False (and an error in the log) when the file could not be written; the old file is then
    // untouched.
    template <class T> static bool Save(std::string_view name, const T& record) {
        SaveWriter writer;
        writer.Write(record);
        return WritePayload(name, writer.Bytes());
    }

    // True when the record came from the file; otherwise record = defaultValue.
    template <class T> static bool Load(std::string_view name, T& record, const T& defaultValue) {
        std::string payload;
        switch (ReadPayload(name, payload)) {
        case ReadResult::Ok: {
            T loaded = defaultValue;
            SaveReader reader(payload.data(), payload.size());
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
            break;
        }
        record = defaultValue;
        return false;
    }

    // Tests: runs after the temporary file is written and before it replaces the old one; a hook
    // that throws stands for a crash at that moment.
    static void SetBeforeRenameHook(std::function<void()> hook);

private:
    enum class ReadResult { Missing, Ok, Damaged };
    static bool WritePayload(std::string_view name, const std::string& payload);
    static ReadResult ReadPayload(std::string_view name, std::string& payload);
};

} // namespace engine
