// Every test process runs headless, without sound or video devices, and with a temporary folder
// and a save folder of its own, so no test can read or damage the saves of the person running
// them, and tests running side by side (CTest in parallel, other checkouts) never share a file.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("KELM_HEADLESS", "1", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The developer strip, which the tour and the developer tools' tests use.
        setenv("KELM_DEV", "1", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        // std::filesystem::temp_directory_path() reads TMPDIR.
        setenv("TMPDIR", dir.c_str(), 1);
        if (!std::getenv("KELM_SAVE_DIR")) {
            std::filesystem::path saves = std::filesystem::path(dir) / "saves";
            std::error_code ec;
            std::filesystem::create_directories(saves, ec);
            setenv("KELM_SAVE_DIR", saves.c_str(), 1);
        }
    }
    ~TestEnvironment() {
        // A forked child that exits leaves the folder to the process that made it.
        if (!dir.empty() && ::getpid() == owner) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    std::string dir;
    pid_t owner = ::getpid();
};

TestEnvironment environment;

} // namespace
