#pragma once
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace carrom::testing {

// An X server of the test's own (Xvfb) on a display nobody uses, for tests in a real window. While it
// stands, DISPLAY names it and SDL is told to use X; the server is stopped, and DISPLAY given back, when
// the object goes. Only the server this object started is ever stopped. Make it before the engine.
class XvfbDisplay {
public:
    explicit XvfbDisplay(int width = 1280, int height = 1280) {
        if (const char* old = std::getenv("DISPLAY")) _oldDisplay = old;
        for (int display = 90 + int(::getpid() % 50); display < 400; ++display) {
            if (std::filesystem::exists(LockFile(display)) || std::filesystem::exists(Socket(display))) continue;
            if (Start(display, width, height)) {
                _display = display;
                break;
            }
        }
        if (_display < 0) throw std::runtime_error("no Xvfb could be started");
        ::setenv("DISPLAY", Name().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // The X server has no GPU: SDL's own software renderer draws the window, as it does headless,
        // rather than a GL emulation.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // SDL's video stays up while the server does. The X and D-Bus client libraries it loads keep a
        // few blocks until the process ends, with stacks cut short where they keep no frame pointers; they
        // are theirs, so the leak checker looks away from what is made while a window test runs (the
        // same game code runs headless under the checker).
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
        // SDL opens the X libraries itself and closes them when its video stops; some keep thread-local
        // data, and the leak checker trips over what a closed one leaves behind. Kept loaded, they
        // stay put.
        for (const char* library :
             {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1", "libXi.so.6",
              "libXrandr.so.2", "libXinerama.so.1", "libXss.so.1", "libXfixes.so.3", "libXrender.so.1",
              "libxkbcommon.so.0", "libdbus-1.so.3", "libGL.so.1", "libGLX.so.0", "libEGL.so.1"})
            ::dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
        _video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~XvfbDisplay() {
        if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        if (_oldDisplay)
            ::setenv("DISPLAY", _oldDisplay->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    std::string Name() const {
        return ":" + std::to_string(_display);
    }
    pid_t Pid() const {
        return _pid;
    }

private:
    static std::filesystem::path LockFile(int display) {
        return "/tmp/.X" + std::to_string(display) + "-lock";
    }
    static std::filesystem::path Socket(int display) {
        return "/tmp/.X11-unix/X" + std::to_string(display);
    }

    bool Start(int display, int width, int height) {
        std::vector<std::string> args{"Xvfb",
                                      ":" + std::to_string(display),
                                      "-screen",
                                      "0",
                                      std::to_string(width) + "x" + std::to_string(height) + "x24",
                                      "-nolisten",
                                      "tcp",
                                      "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return false;
        // Ready once its socket is there; gone when another server took the display first.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            if (std::filesystem::exists(Socket(display))) {
                _pid = pid;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return false;
    }

    bool _video = false;
    int _display = -1;
    pid_t _pid = -1;
    std::optional<std::string> _oldDisplay;
};

}  // namespace carrom::testing
