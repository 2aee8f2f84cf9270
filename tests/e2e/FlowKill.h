#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/CarromProcess.h"

namespace carrom::e2e {

// How the road player plays one flow over a data folder while a watch on the folder counts the save files
// renamed into place from the flow's "flow-start" mark on.
struct FlowPlay {
    std::filesystem::path data, assets, dir;  // the player's errors and output go to `dir`
    std::string flow;
    std::vector<std::string> extraArgs{};
    // Signalled right after the `killAfter`-th save of the flow lands (0: never) ...
    int killAfter = 0;
    // ... or this long after the flow starts (0: never) ...
    int killAfterMs = 0;
    // ... or as soon as this says so once the flow has started (a moment seen outside the data folder).
    std::function<bool()> killWhen{};
    int signal = SIGKILL;
    // Counts the saves after the "flow-end" mark too, up to the player's exit.
    bool throughExit = false;
};

// How it went: the saves landed before the end (or the signal), in order, and those that still landed
// after the signal was sent (it comes a moment after the rename that called it).
struct FlowRun {
    int exitCode = -1;
    bool killed = false;
    std::vector<std::string> landed;
    int landedAfterKill = 0;
    int flowMs = 0;  // from the flow's start to its end mark (or to the player's end)
};

inline int Since(std::chrono::steady_clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

inline FlowRun PlayWatched(const FlowPlay& play) {
    FlowRun run;
    const int watch = inotify_init1(IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, play.data.c_str(), IN_MOVED_TO), 0);
    std::vector<std::string> args = {"--data-dir", play.data.string(), "--assets", play.assets.string(), "--speed",
                                     "4",          "--flow",           play.flow};
    args.insert(args.end(), play.extraArgs.begin(), play.extraArgs.end());
    const pid_t player =
        StartProgram(CARROM_ROAD_PLAYER, args, play.dir / "player-errors.txt", play.dir / "player.txt");
    EXPECT_GT(player, 0);
    bool started = false, ended = false;
    std::chrono::steady_clock::time_point startedAt;
    auto signal = [&] {
        ::kill(player, play.signal);
        run.killed = true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (player > 0) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 5) > 0) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t length = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len > 0 ? event->name : "";
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (name == "flow-start") {
                    started = true;
                    startedAt = std::chrono::steady_clock::now();
                } else if (name == "flow-end") {
                    ended = true;
                    run.flowMs = Since(startedAt);
                } else if (started && (!ended || play.throughExit)) {
                    if (run.killed) {
                        ++run.landedAfterKill;
                        continue;
                    }
                    run.landed.push_back(name);
                    if (play.killAfter > 0 && static_cast<int>(run.landed.size()) == play.killAfter) signal();
                }
            }
        }
        if (started && !run.killed && play.killAfterMs > 0 &&
            std::chrono::steady_clock::now() - startedAt > std::chrono::milliseconds(play.killAfterMs))
            signal();
        if (started && !run.killed && play.killWhen && play.killWhen()) signal();
        int status = 0;
        if (::waitpid(player, &status, WNOHANG) == player) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (started && !ended) run.flowMs = Since(startedAt);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << play.flow << ": the player did not end";
            ::kill(player, SIGKILL);
            ::waitpid(player, &status, 0);
            break;
        }
    }
    ::close(watch);
    return run;
}

inline std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace carrom::e2e
