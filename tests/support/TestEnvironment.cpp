// Every test process runs headless, without sound or video devices, and with a save folder of
// its own, so no test can read or damage the saves of the person running them.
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
        if (!std::getenv("KELM_SAVE_DIR")) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "kelm-test-saves-XXXXXX").string();
            if (mkdtemp(pattern.data())) {
                dir = pattern;
                setenv("KELM_SAVE_DIR", dir.c_str(), 1);
            }
        }
    }
    ~TestEnvironment() {
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    std::string dir;
};

TestEnvironment environment;

} // namespace
