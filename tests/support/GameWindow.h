#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "foundation/root/GameProject.h"
#include "tests/support/UiDriver.h"
#include "tests/support/XvfbDisplay.h"

namespace carrom::testing {

// A data folder of the running test's own, removed afterwards.
struct WindowDataFolder {
    WindowDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("carrom_window_" + std::to_string(::getpid()) + "_" +
                (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x"));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~WindowDataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The whole game's project, started over a fresh data folder, in a window of its own X server (or
// headless) with a seeded engine and a UI driver; which scene opens is left to the test.
struct GameWindow {
    // `width` and `height`: the window's pixels; 0 keeps the engine's portrait default.
    GameWindow(eng::Backend backend, std::uint64_t seed, int width = 0, int height = 0)
        : display(backend == eng::Backend::Window
                      ? std::make_unique<XvfbDisplay>(std::max(1280, width), std::max(1280, height))
                      : nullptr),
          engine(Options(folder.path, backend, seed, width, height)),
          driver(engine),
          project(GameProject::Install(engine, std::filesystem::path(CARROM_SOURCE_DIR) / "assets" / "config")) {
        engine.Service<eng::ProjectContext>().Run();
    }

    static eng::EngineOptions Options(const std::filesystem::path& data, eng::Backend backend, std::uint64_t seed,
                                      int width = 0, int height = 0) {
        eng::EngineOptions options;
        if (width > 0) options.width = width;
        if (height > 0) options.height = height;
        options.backend = backend;
        options.dataDir = data;
        options.seed = seed;
        options.hasSeed = true;
        return options;
    }

    WindowDataFolder folder;
    std::unique_ptr<XvfbDisplay> display;
    eng::Engine engine;
    UiDriver driver;
    ProjectInstaller& project;
};

}  // namespace carrom::testing
