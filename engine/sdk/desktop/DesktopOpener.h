#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace eng {

// Hands an address (a web page, a mailto: link) to the desktop's own program for it: the browser, the
// mail program. The opener program is started directly, never through a shell, with the address as its
// only argument, so nothing in the address is ever read as a command.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the address was not handed over (no opener, refused address, the start failed); the
    // caller then shows what it can inside the game.
    virtual bool Open(const std::string& url) = 0;
    // Resolves once it is known whether a program took the address: false also when the opener started
    // but found nothing to show it with (no browser, no mail program), which Open cannot tell.
    virtual Task<bool> OpenAsync(std::string url) { co_return Open(url); }
};

class DesktopOpener final : public IUrlOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    // `program` is a name looked up on PATH or a path of its own.
    explicit DesktopOpener(std::string program = DefaultProgram) : _program(std::move(program)) {}

    // How long the opener may run before it counts as showing the address: an opener that finds no
    // program for it gives up within a fraction of a second, while one that starts a browser in the
    // foreground may run as long as the browser does.
    static constexpr double VerdictSeconds = 3;

    bool Open(const std::string& url) override;
    // Waits on the frame loop for the opener's verdict: its exit status, or still running after
    // VerdictSeconds.
    Task<bool> OpenAsync(std::string url) override;

    // Where the program would be started from, or none when it is not there or not executable.
    std::optional<std::string> Resolve() const;
    bool IsAvailable() const { return Resolve().has_value(); }

    // Only web and mail addresses go out, each a single line that cannot pass for an option of the
    // opener (a leading "-").
    static bool IsAcceptedUrl(const std::string& url);

private:
    // The started opener, or none when nothing was started.
    std::optional<int> Start(const std::string& url);

    std::string _program;
};

}  // namespace eng
