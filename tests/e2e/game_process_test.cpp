// The game as a person starts it: the real program, in processes of its own. A second copy on
// the same save folder says the game is already running and stops, the first plays on; an error
// that stops the way to the title (no fonts) is said and ends the program with exit code 1.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of the game program, its output (both streams) in a file.
class Game {
public:
    Game(const fs::path& output, const std::map<std::string, std::string>& changes) : output_(output) {
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            size_t eq = entry.find('=');
            if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        // The sanitizers' leak report at exit is not the game's exit code.
        env["ASAN_OPTIONS"] = "detect_leaks=0";
        for (const auto& [name, value] : changes) {
            if (value.empty())
                env.erase(name);
            else
                env[name] = value;
        }
        std::vector<std::string> entries;
        for (const auto& [name, value] : env)
            entries.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : entries)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string program = KELM_GAME_BINARY;
        char* argv[] = {program.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (Running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    bool Running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        exited_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    // The exit code, once it has ended within the time given; -1 when it runs on.
    int WaitForExit(double seconds) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Running() ? -1 : code_;
    }
    // Whether its output says this within the time given (the sanitizer build starts slowly).
    bool Says(const std::string& text, double seconds) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            if (Output().find(text) != std::string::npos) return true;
            if (std::chrono::steady_clock::now() >= giveUp || (!Running() && exited_)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Output().find(text) != std::string::npos;
    }
    std::string Output() const {
        std::ifstream in(output_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Interrupt() { ::kill(pid_, SIGINT); }

private:
    fs::path output_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int code_ = -1;
};

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kelm-process-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "saves");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(GameProcessTest, ASecondCopyOnTheSameSaveFolderSaysSoAndStops) {
    const std::map<std::string, std::string> env = {{"KELM_HEADLESS", "1"},
                                                    {"KELM_SAVE_DIR", (dir / "saves").string()}};
    Game first(dir / "first.txt", env);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.Says("running headless", 120)) << first.Output();

    Game second(dir / "second.txt", env);
    EXPECT_EQ(second.WaitForExit(120), 1) << second.Output();
    EXPECT_NE(
        second.Output().find("Kelm is already running with the save folder " + (dir / "saves").string()),
        std::string::npos)
        << second.Output();
    EXPECT_TRUE(first.Running()) << "the first copy plays on";

    // A copy on another folder is another player's game.
    std::map<std::string, std::string> elsewhere = env;
    elsewhere["KELM_SAVE_DIR"] = (dir / "other").string();
    Game third(dir / "third.txt", elsewhere);
    EXPECT_TRUE(third.Says("running headless", 120)) << third.Output();
    third.Interrupt();
    EXPECT_EQ(third.WaitForExit(60), 0) << third.Output();

    first.Interrupt();
    EXPECT_EQ(first.WaitForExit(60), 0) << first.Output();
    Game after(dir / "after.txt", env);
    EXPECT_TRUE(after.Says("running headless", 120)) << "the folder is free once the first has ended";
    after.Interrupt();
    EXPECT_EQ(after.WaitForExit(60), 0) << after.Output();
}

TEST_F(GameProcessTest, NoFontsStopTheStartUpWithAMessageAndExitCodeOne) {
    // A font configuration that knows no fonts, and a window on SDL's dummy driver, whose message
    // boxes cannot be shown: what the box would say must reach stderr all the same.
    const fs::path config = dir / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    Game game(dir / "game.txt", {{"KELM_HEADLESS", ""},
                                 {"SDL_VIDEODRIVER", "dummy"},
                                 {"SDL_AUDIODRIVER", "dummy"},
                                 {"FONTCONFIG_FILE", config.string()},
                                 {"KELM_SAVE_DIR", (dir / "saves").string()}});
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.WaitForExit(120), 1) << game.Output();
    const std::string output = game.Output();
    EXPECT_NE(output.find("the game cannot start"), std::string::npos) << output;
    EXPECT_NE(output.find("is not installed"), std::string::npos) << output;
    EXPECT_NE(output.find("the message box could not be shown"), std::string::npos) << output;
}

} // namespace
