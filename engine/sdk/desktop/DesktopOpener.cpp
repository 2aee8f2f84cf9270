#include "engine/sdk/desktop/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace eng {

namespace {

bool IsExecutable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool DesktopOpener::IsAcceptedUrl(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:");
}

std::optional<std::string> DesktopOpener::Resolve() const {
    if (_program.empty()) return std::nullopt;
    if (_program.find('/') != std::string::npos)
        return IsExecutable(_program) ? std::optional<std::string>(_program) : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / _program;
        if (end > start && IsExecutable(candidate)) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

bool DesktopOpener::Open(const std::string& url) {
    if (!IsAcceptedUrl(url)) {
        EngineLog::Warning("DesktopOpener: refused an address that is not a single web or mail address");
        return false;
    }
    auto program = Resolve();
    if (!program) return false;
    // The argument list itself, no shell: the address is exactly one argument whatever it holds.
    std::string programArg = *program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, program->c_str(), nullptr, nullptr, argv, environ) != 0) {
        EngineLog::Warning("DesktopOpener: could not start " + *program);
        return false;
    }
    // The opener hands over to the browser and ends soon; reaped aside so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace eng
