#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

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

TEST(HeadlessRun, TenFramesThenAScreenshotOfThePortraitWindow) {
    auto dir = TempDir("shot");
    auto shot = dir / "last.png";
    ASSERT_EQ(RunCarrom({"--headless", "--frames", "10", "--screenshot", shot.string(), "--data-dir",
                         (dir / "data").string()}),
              0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    SDL_FreeSurface(image);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, BadOptionsPrintUsageAndExitTwo) {
    for (auto args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "x"}, {"--data-dir"}})
        EXPECT_EQ(RunCarrom(args), 2) << args.front();
}

}  // namespace
