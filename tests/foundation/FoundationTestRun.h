#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"

namespace carrom::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// One run of the game: an engine over a data folder, with clocks the test moves by hand.
struct GameRun {
    explicit GameRun(const fs::path& dataDir) : engine(eng::EngineOptions{.dataDir = dataDir}) {
        engine.Service<eng::Clock>().SetSource(clock);
    }
    // The same with the random source seeded, for a run whose draws the test must be able to repeat.
    GameRun(const fs::path& dataDir, uint64_t seed)
        : engine(eng::EngineOptions{.seed = seed, .hasSeed = true, .dataDir = dataDir}) {
        engine.Service<eng::Clock>().SetSource(clock);
    }
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    eng::Engine engine;
};

// A fresh data folder per test, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("carrom_foundation_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

}  // namespace carrom::testing
