#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/FramePump.h"
#include "tests/support/TestHttpServer.h"

namespace carrom::testing {

// Runs frames until `done` holds. Answers come from a real socket on another thread, so this is bounded
// by the wall clock; the frames themselves advance virtual time only.
inline bool PumpUntil(eng::FramePump& pump, const std::function<bool()>& done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump.Frame();
        std::this_thread::yield();
    }
    return true;
}

// A fresh data folder per test, and one self-signed certificate for 127.0.0.1 per test suite, for
// the HTTPS servers the remote configuration and the analytics collector are tested against.
class CloudTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _certificate = TestCertificate::Create(); }
    static void TearDownTestSuite() {
        if (_certificate) std::filesystem::remove_all(_certificate->folder);
        _certificate.reset();
    }

    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() /
               ("carrom_config_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // The developer's own service addresses never reach a test.
        ::unsetenv("CARROM_REMOTE_CONFIG_URL");
        ::unsetenv("CARROM_ANALYTICS_URL");
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::unique_ptr<TestHttpServer> MakeHttpsServer() {
        return std::make_unique<TestHttpServer>(_certificate->certificate, _certificate->key);
    }
    static const std::filesystem::path& CaFile() { return _certificate->certificate; }

    std::filesystem::path _dir;

private:
    static inline std::optional<TestCertificate> _certificate;
};

}  // namespace carrom::testing
