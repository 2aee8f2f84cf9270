/*
 * Turns the command line into engine options, starts the game on its data folder and runs it to
 * its end or for a set number of frames. Parsing touches nothing outside the options, so a bad
 * command line ends with exit code 2 before an engine exists. After that the order matters:
 * engine, folder lock, project services, scene registration, first scene, frames. Exit code 1
 * covers a folder in use, a screenshot not written and a standard exception; 0 is a completed run.
 */
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Folders.h"
#include "engine/core/SceneManager.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "foundation/game/BootScene.h"
#include "foundation/root/GameProject.h"
#include "match/scene/MatchScene.h"
#include "menus/road/RoadScenes.h"

namespace {

constexpr const char* Usage =
    "usage: carrom [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed N]\n"
    "  --headless         run without a window or audio device\n"
    "  --frames N         quit after N frames\n"
    "  --screenshot FILE  save the last frame as PNG\n"
    "  --data-dir DIR     keep saves and logs in DIR\n"
    "  --seed N           seed the random source\n";

struct Options {
    eng::EngineOptions engine;
    // Negative means no limit, which is why Parse refuses a negative count and accepts 0.
    int64_t frames = -1;
    std::string screenshot;
};

// Accepts the text only when the number fills it: "12" passes, while "12x" stops at the x and an
// empty text has no digits, so both fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Gives up at the first unknown option or bad value. A repeated option overwrites the earlier one,
// so the last wins.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    o.engine.backend = eng::Backend::Window;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option; null when
        // the arguments have run out.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            o.engine.backend = eng::Backend::Headless;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v || !ParseNumber(std::string_view(v), o.frames) || o.frames < 0) return std::nullopt;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return std::nullopt;
            o.engine.dataDir = v;
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !ParseNumber(std::string_view(v), o.engine.seed)) return std::nullopt;
            // Recorded apart from the number, so a seed of 0 still counts as given.
            o.engine.hasSeed = true;
        } else {
            return std::nullopt;
        }
    }
    // The environment is only a fallback: --data-dir wins over it, and an empty variable counts as
    // unset.
    if (o.engine.dataDir.empty())
        if (const char* env = std::getenv("CARROM_DATA_DIR"); env && *env) o.engine.dataDir = env;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = Parse(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        eng::Engine engine(options->engine);
        // One game per data folder: a second one would overwrite the first one's saves with its own.
        const auto& folder = engine.Service<eng::Folders>().PersistentDir();
        // Taken before the project is installed, so a refused second game leaves without starting
        // its services, and held in a local through the run.
        auto lock = eng::FolderLock::TryAcquire(folder);
        if (!lock) {
            std::cerr << "carrom: another game is already running on the data folder " << folder.string()
                      << "; close it first, or give this one its own folder with --data-dir\n";
            return 1;
        }
        // The project's services first, over the data folder the options name; then the first scene.
        carrom::GameProject::Install(engine);
        engine.Service<eng::ProjectContext>().Run();
        // Scenes are registered before the load below, which asks for one by name alone.
        carrom::BootScene::Register(engine);
        carrom::RegisterRoadScenes(engine);
        // The game opens on the main menu; the match is reached through the league choice.
        engine.Scenes().LoadSceneImmediate(carrom::MainMenuScene::Name);
        // Without a frame count the last frame can't be known ahead, so the request goes in before
        // the run.
        if (!options->screenshot.empty() && options->frames < 0) {
            engine.RequestScreenshot(options->screenshot);
        }
        if (options->frames >= 0) {
            // The last frame runs alone so the request falls just before it: for 10, nine frames,
            // the request, then one. A count of 1 skips the first run, and 0 draws nothing, so a
            // screenshot asked for with it ends in exit code 1.
            if (options->frames > 1) engine.Run(options->frames - 1);
            if (!options->screenshot.empty()) engine.RequestScreenshot(options->screenshot);
            if (options->frames > 0) engine.Run(1);
        } else {
            engine.Run();
        }
        // A screenshot that was asked for and not written is a failed run, not a quiet success.
        if (!options->screenshot.empty()) {
            const auto& shot = engine.LastScreenshot();
            if (shot.status != eng::Engine::ScreenshotStatus::Written) {
                std::cerr << "carrom: the screenshot could not be written to " << options->screenshot << ": "
                          << (shot.status == eng::Engine::ScreenshotStatus::Failed ? shot.error
                                                                                   : std::string("no frame was drawn"))
                          << '\n';
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "carrom: " << e.what() << '\n';
        return 1;
    }
}
