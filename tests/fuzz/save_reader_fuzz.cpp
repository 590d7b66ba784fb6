// The save store's reader on any file. The first byte picks the record (run, settings, common
// record) and whether the rest is a whole file or only a payload that gets a valid header of the
// first or the current format (so the fuzzer reaches the field reader past the checksum). A file
// of the current format that loads saves again to the same bytes, one of the first format to a
// file that loads the same record; one that does not load is kept aside and the default record
// is used; the settings the game uses after a load are always in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/save/SaveStore.h"
#include "game/data/CommonData.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kName = "Fuzz";

void PutLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The file the store writes for a payload: magic, format version, length, FNV-1a checksum.
std::string WithHeader(std::string_view payload, int version) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : payload) {
        h ^= c;
        h *= 1099511628211ull;
    }
    std::string file = "KELMSAVE";
    PutLE(file, static_cast<uint64_t>(version), 4);
    PutLE(file, payload.size(), 8);
    PutLE(file, h, 8);
    file += payload;
    return file;
}

void Clear() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fuzz::Scratch(), ec))
        fs::remove_all(e.path(), ec);
}

template <class Record> std::string Bytes(const Record& record) {
    engine::SaveWriter writer;
    writer.Write(record);
    return writer.Bytes();
}

template <class Record> void RoundTrip(const std::string& file) {
    fuzz::WriteFile(engine::SaveStore::PathOf(kName), file);
    Record record;
    bool loaded = engine::SaveStore::Load(kName, record, Record());
    if (loaded) {
        FUZZ_CHECK(engine::SaveStore::Exists(kName), "a loaded file is gone");
        FUZZ_CHECK(engine::SaveStore::Save("Again", record), "a loaded record does not save");
        const bool firstFormat = file.size() > 8 && file[8] == 1;
        if (firstFormat) {
            Record again;
            FUZZ_CHECK(engine::SaveStore::Load("Again", again, Record()), "a saved-again file does not load");
            FUZZ_CHECK(Bytes(again) == Bytes(record),
                       "a file of the first format saves again to another record");
        } else {
            FUZZ_CHECK(fuzz::ReadFile(engine::SaveStore::PathOf("Again")) == file,
                       "a loaded file saves again to other bytes");
        }
    } else {
        // Refused: kept aside under another name, never deleted, and the default record is used.
        FUZZ_CHECK(!engine::SaveStore::Exists(kName), "a refused file still reads as the save");
        bool kept = false;
        for (const auto& e : fs::directory_iterator(fuzz::Scratch()))
            kept = kept || e.path().filename().string().rfind("Fuzz.sav.", 0) == 0;
        FUZZ_CHECK(kept, "a refused file was not kept");
        FUZZ_CHECK(Bytes(record) == Bytes(Record()), "a refused file left a record other than the default");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::QuietLog();
        setenv("KELM_SAVE_DIR", fuzz::Scratch().c_str(), 1);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file = (data[0] & 1) ? std::string(rest) : WithHeader(rest, (data[0] & 8) ? 2 : 1);
    Clear();
    switch ((data[0] >> 1) % 4) {
    case 0:
        RoundTrip<PlayerData>(file);
        break;
    case 1:
        RoundTrip<SettingData>(file);
        break;
    case 2:
        RoundTrip<CommonData>(file);
        break;
    case 3: {
        // What the game itself reads: the settings it uses are always in range.
        fuzz::WriteFile(engine::SaveStore::PathOf(DataManager::SettingFile), file);
        DataManager::LoadSetting();
        const SettingData& s = DataManager::settingData;
        FUZZ_CHECK(s.LanguageIndex >= 0 && s.LanguageIndex <= 2, "language out of range");
        FUZZ_CHECK(std::isfinite(s.value_BGM) && s.value_BGM >= 0 && s.value_BGM <= 1,
                   "music volume out of range");
        FUZZ_CHECK(std::isfinite(s.value_SFX) && s.value_SFX >= 0 && s.value_SFX <= 1,
                   "sound volume out of range");
        break;
    }
    }
    return 0;
}
