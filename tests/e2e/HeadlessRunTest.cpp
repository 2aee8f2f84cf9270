#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/CarromProcess.h"
#include "tests/support/Picture.h"

namespace {

using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::TempDir;

// The game opens on the main menu: the title, the green Play Classic button with its white caption and
// the four empty chest slots.
TEST(HeadlessRun, TheScreenshotShowsTheMainMenu) {
    using carrom::testing::PixelRect;
    using carrom::testing::Rgb;
    auto dir = TempDir("shot");
    auto shot = dir / "last.png";
    ASSERT_EQ(RunCarrom({"--headless", "--frames", "30", "--screenshot", shot.string(), "--data-dir",
                         (dir / "data").string(), "--seed", "3"}),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    carrom::testing::Picture picture(shot);
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);
    EXPECT_GE(picture.Count(PixelRect{130, 300, 280, 40}, Rgb::Hex(0x3fae5a), 40), 2000) << "the play button";
    EXPECT_GE(picture.Count(PixelRect{190, 300, 160, 30}, Rgb::Hex(0xffffff), 60), 40) << "its caption";
    EXPECT_GE(picture.Count(PixelRect{160, 170, 220, 60}, Rgb::Hex(0xffffff), 60), 300) << "the title";
    std::filesystem::remove_all(dir);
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
        EXPECT_EQ(CountOf(log, "[Main] scene activated."), 1) << "run " << run << ":\n" << log;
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

// A screenshot that was asked for and could not be written fails the run, saying why.
TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto dir = TempDir("noshot");
    std::ofstream(dir / "a-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string why;
    } cases[] = {
        {{"--frames", "2", "--screenshot", (dir / "a-file" / "shot.png").string()}, "its folder is a file"},
        {{"--frames", "2", "--screenshot", (dir / "a-folder").string()}, "its name is a folder"},
        {{"--frames", "0", "--screenshot", (dir / "never.png").string()}, "no frame is drawn"},
    };
    std::filesystem::create_directories(dir / "a-folder");
    for (auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunCarrom(args, dir / "errors.txt"), 1) << c.why;
        std::string errors = ReadText(dir / "errors.txt");
        EXPECT_NE(errors.find("the screenshot could not be written"), std::string::npos) << c.why << ": " << errors;
    }
    std::filesystem::remove_all(dir);
}

// Two games on one data folder would overwrite each other's saves: the second is refused and says
// why, another folder is fine, and the folder is free again once the first has gone, even by a kill.
TEST(HeadlessRun, ASecondGameOnTheSameDataFolderIsRefused) {
    auto dir = TempDir("lock");
    auto data = dir / "data";
    pid_t first = carrom::e2e::StartCarrom({"--headless", "--frames", "100000000", "--data-dir", data.string()});
    ASSERT_GT(first, 0);
    // The lock is taken before the log starts, so a started log means the folder is held.
    for (int i = 0; i < 2000 && ReadText(data / "Logs" / "GameLog.txt").find("scene activated") == std::string::npos;
         ++i)
        usleep(5000);
    EXPECT_EQ(RunCarrom({"--headless", "--frames", "1", "--data-dir", data.string()}, dir / "errors.txt"), 1);
    EXPECT_NE(ReadText(dir / "errors.txt").find("another game is already running on the data folder"),
              std::string::npos)
        << ReadText(dir / "errors.txt");
    EXPECT_EQ(RunCarrom({"--headless", "--frames", "1", "--data-dir", (dir / "other").string()}), 0);
    kill(first, SIGKILL);
    carrom::e2e::WaitForCarrom(first);
    EXPECT_EQ(RunCarrom({"--headless", "--frames", "1", "--data-dir", data.string()}), 0);
    std::filesystem::remove_all(dir);
}

// A terminate signal ends the game, and the road player that drives it in the save tests, by itself and
// with status 0: a stray run never needs a kill. Both are waited for at most a minute.
TEST(HeadlessRun, ATerminateSignalEndsTheRunCleanly) {
    auto dir = TempDir("term");
    const auto assets = std::filesystem::path(CARROM_EXE).parent_path() / "assets";
    struct Run {
        const char* what;
        std::string program;
        std::vector<std::string> args;
    };
    for (const Run& run :
         {Run{"the game", CARROM_EXE, {"--headless", "--data-dir", (dir / "game").string()}},
          Run{"the road player",
              CARROM_ROAD_PLAYER,
              {"--data-dir", (dir / "player").string(), "--assets", assets.string(), "--seed", "1"}}}) {
        SCOPED_TRACE(run.what);
        const auto data = dir / (run.program == CARROM_EXE ? "game" : "player");
        pid_t pid = carrom::e2e::StartProgram(run.program, run.args);
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 2000 && ReadText(data / "Logs" / "GameLog.txt").find("scene activated") == std::string::npos;
             ++i)
            usleep(5000);
        kill(pid, SIGTERM);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 6000 && ended == 0; ++i) {
            ended = waitpid(pid, &status, WNOHANG);
            if (ended == 0) usleep(10000);
        }
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running a minute after the signal";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, BadOptionsPrintUsageAndExitTwo) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "x"}, {"--data-dir"}})
        EXPECT_EQ(RunCarrom(args), 2) << args.front();
}

}  // namespace
