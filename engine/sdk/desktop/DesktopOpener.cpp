/*
 * Starts the desktop's opener program with an address and, when asked, finds out whether it
 * succeeded. Both ways of opening go through Start, which checks the address, finds the program
 * and spawns it. Open stops there and reports only that the start worked, while OpenAsync polls
 * the child once a frame for its exit status up to a time limit. Each child started must be waited
 * for exactly once, either by that poll or by a detached thread.
 */
#include "engine/sdk/desktop/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"

extern char** environ;

namespace eng {

namespace {

bool IsExecutable(const std::filesystem::path& path) {
    // With an error code, a missing or unreadable path gives false instead of throwing. The
    // regular file test is needed because folders commonly carry the execute permission too.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool DesktopOpener::IsAcceptedUrl(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up are not taken for negative values and refused
    // as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    // The comparison is case-sensitive, so a scheme written in capitals is refused.
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:");
}

std::optional<std::string> DesktopOpener::Resolve() const {
    if (_program.empty()) return std::nullopt;
    // A name with a slash is used as a path and is not searched for on PATH.
    if (_program.find('/') != std::string::npos)
        return IsExecutable(_program) ? std::optional<std::string>(_program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/a:/b", five characters long, the passes start at 0 and 3, and the next start, 6, ends
    // the loop. Empty fields are skipped instead of standing for the current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / _program;
        if (end > start && IsExecutable(candidate)) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<int> DesktopOpener::Start(const std::string& url) {
    if (!IsAcceptedUrl(url)) {
        EngineLog::Warning("DesktopOpener: refused an address that is not a single web or mail address");
        return std::nullopt;
    }
    auto program = Resolve();
    if (!program) return std::nullopt;
    // The argument list itself, no shell: the address is exactly one argument whatever it holds.
    std::string programArg = *program;
    // The argument array needs writable characters, hence the copies. They have to live until
    // posix_spawn returns.
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number instead of setting errno, so any value other than 0 is a failure.
    if (::posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv, environ) != 0) {
        EngineLog::Warning("DesktopOpener: could not start " + *program);
        return std::nullopt;
    }
    return pid;
}

namespace {

// Reaped aside so no zombie stays behind.
void ReapAside(pid_t pid) {
    // The blocking wait sits on a thread of its own and holds only the process id, so it depends
    // on neither the opener nor the caller.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

bool DesktopOpener::Open(const std::string& url) {
    auto pid = Start(url);
    if (!pid) return false;
    // The opener hands over to the browser and ends soon.
    ReapAside(*pid);
    return true;
}

Task<bool> DesktopOpener::OpenAsync(std::string url) {
    auto started = Start(url);
    if (!started) co_return false;
    const pid_t pid = *started;
    const std::string program = _program;  // the opener object may go while this waits
    // Looked at once a frame, without blocking the frame loop.
    auto exited = std::make_shared<std::optional<int>>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(VerdictSeconds);
    auto wait = WaitUntilAsync([pid, exited, deadline] {
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs and its id once it has ended. That
        // also reaps it, and the stored status ends the polling, so the id is not waited on again.
        if (::waitpid(pid, &status, WNOHANG) == pid) *exited = status;
        return exited->has_value() || std::chrono::steady_clock::now() >= deadline;
    });
    co_await std::move(wait);
    // Still running at the deadline counts as success, and the child, not yet reaped, passes to
    // the waiting thread.
    if (!exited->has_value()) {
        ReapAside(pid);
        co_return true;
    }
    const int status = **exited;
    // An opener killed by a signal did not exit normally and so counts as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) co_return true;
    EngineLog::Warning("DesktopOpener: " + program + " found nothing to open the address with");
    co_return false;
}

}  // namespace eng
