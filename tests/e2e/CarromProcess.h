#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace carrom::e2e {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saves of a data folder that the game kept aside as unreadable.
// A copy of the game's built asset folder under `folder`: the art and sounds linked, the configuration
// copied so that a test may edit it. Returns the copy's root.
inline std::filesystem::path CopyOfBuiltAssets(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(CARROM_EXE).parent_path() / "assets";
    const fs::path assets = folder / "assets";
    fs::create_directories(assets / "config");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "config")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "config"))
        fs::copy_file(entry.path(), assets / "config" / entry.path().filename());
    return assets;
}

inline std::vector<std::string> KeptAside(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

inline std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("carrom-e2e-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Starts a program without a shell, its error output going to `errors` (or nowhere) and its standard
// output to `output` (or where the caller's goes); -1 when it could not be started.
inline pid_t StartProgram(const std::string& program, std::vector<std::string> args,
                          const std::filesystem::path& errors = {}, const std::filesystem::path& output = {}) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string target = errors.empty() ? std::string("/dev/null") : errors.string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The real game binary.
inline pid_t StartCarrom(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    return StartProgram(CARROM_EXE, std::move(args), errors);
}

// The exit code of a finished run; -1 when it did not exit by itself (killed by a signal).
inline int WaitForCarrom(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunCarrom(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    return WaitForCarrom(StartCarrom(std::move(args), errors));
}

}  // namespace carrom::e2e
