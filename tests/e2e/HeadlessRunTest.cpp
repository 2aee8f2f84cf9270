#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Picture.h"

extern char** environ;

namespace {

// Runs the real binary without a shell; returns its exit code.
int RunCarrom(std::vector<std::string> args) {
    args.insert(args.begin(), CARROM_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("carrom-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The game opens on the match: after the opening message the human side's striker waits on its
// baseline, the pieces stand in the middle of the board and both sides' panels show their names.
TEST(HeadlessRun, TheScreenshotShowsTheMatchWaitingForTheFirstShot) {
    using carrom::testing::PixelRect;
    using carrom::testing::Rgb;
    auto dir = TempDir("shot");
    auto shot = dir / "last.png";
    ASSERT_EQ(RunCarrom({"--headless", "--frames", "400", "--screenshot", shot.string(), "--data-dir",
                         (dir / "data").string(), "--seed", "3"}),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    carrom::testing::Picture picture(shot);
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    // 960 pixels show 14.8 world units: the board's centre is the screen's, its baseline 2.6 units down.
    const float perUnit = 960.0f / 14.8f;
    const float baseline = 480 + 2.6f * perUnit;
    EXPECT_TRUE(picture.Contains(PixelRect::Around(270, baseline, 3), Rgb::Hex(0x3f6d9a), 30)) << "the striker";
    EXPECT_TRUE(picture.Contains(PixelRect::Around(270, 480, 4), Rgb::Hex(0xc8323a), 30)) << "the queen";
    EXPECT_GE(picture.Count(PixelRect::Around(270, 480, 70), Rgb::Hex(0x2b2420), 20), 200) << "the black pieces";
    EXPECT_GE(picture.Count(PixelRect::Around(270, 480, 70), Rgb::Hex(0xf4ead2), 20), 200) << "the white pieces";
    EXPECT_GE(picture.Count(PixelRect::Around(150, 400, 20), Rgb::Hex(0xe9c98f), 20), 400) << "the board";
    // Both name plates carry a name, in white on the panel colour.
    for (float y : {151.0f, 921.0f})
        EXPECT_GE(picture.Count(PixelRect{30, int(y) - 10, 90, 20}, Rgb::Hex(0xffffff), 60), 15) << "a name at " << y;
    std::filesystem::remove_all(dir);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The data folder holds the saves and the log; the log belongs to one run, the saves to every run.
TEST(HeadlessRun, EachRunWritesItsOwnLogAndKeepsTheSavesInTheDataFolder) {
    auto dir = TempDir("data");
    auto data = dir / "data";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunCarrom({"--headless", "--frames", "3", "--data-dir", data.string()}), 0) << "run " << run;
        std::string log = ReadText(data / "Logs" / "GameLog.txt");
        EXPECT_EQ(CountOf(log, "[Game] scene activated."), 1) << "run " << run << ":\n" << log;
        EXPECT_TRUE(std::filesystem::exists(data / "UserData"));
    }

    auto fromEnvironment = dir / "env";
    ASSERT_EQ(setenv("CARROM_DATA_DIR", fromEnvironment.string().c_str(), 1), 0);
    int rc = RunCarrom({"--headless", "--frames", "1"});
    unsetenv("CARROM_DATA_DIR");
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(fromEnvironment / "Logs" / "GameLog.txt"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, BadOptionsPrintUsageAndExitTwo) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "x"}, {"--data-dir"}})
        EXPECT_EQ(RunCarrom(args), 2) << args.front();
}

}  // namespace
