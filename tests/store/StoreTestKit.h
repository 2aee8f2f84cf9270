#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "foundation/game/GlobalConfig.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/GlobalEventBus.h"

namespace carrom::testing {

namespace fs = std::filesystem;

// A fresh data folder and an engine over it, a bus, a player save and a configuration per test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("carrom_store_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        eng::EngineOptions options;
        options.dataDir = _dir;
        options.seed = 7;
        options.hasSeed = true;
        _engine = std::make_unique<eng::Engine>(options);
        _save = std::make_shared<UserSaveFile>();
    }
    void TearDown() override {
        Teardown();
        _save.reset();
        _engine.reset();
        fs::remove_all(_dir);
    }
    // What a test built over the engine goes before the engine does.
    virtual void Teardown() {}

    std::shared_ptr<RemoteGlobalConfig> Config(GlobalConfig data) {
        return std::make_shared<RemoteGlobalConfig>("GlobalConfig", "{}", std::move(data));
    }

    void Frame(double seconds = 1.0 / 60) { _engine->RunFrame(seconds); }
    // Runs frames until `done` holds, `flush` first each time (work of other threads); false after two
    // seconds of real time.
    bool RunUntil(const std::function<bool()>& done, const std::function<void()>& flush = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            if (flush) flush();
            Frame();
            if (done()) return true;
        }
        return false;
    }

    fs::path _dir;
    std::unique_ptr<eng::Engine> _engine;
    std::shared_ptr<GlobalEventBus> _bus = std::make_shared<GlobalEventBus>();
    std::shared_ptr<UserSaveFile> _save;
};

}  // namespace carrom::testing
