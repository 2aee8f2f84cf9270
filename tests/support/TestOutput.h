#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace carrom::testing {

// The running test's own folder for what it writes (screenshots), under the build tree:
// <build>/test-output/<suite>/<test>/. Made on first use and emptied once per run of the test, so a
// picture left from an older run is never mistaken for a new one.
inline std::filesystem::path TestOutputFolder() {
#ifdef CARROM_BINARY_DIR
    std::filesystem::path base = std::filesystem::path(CARROM_BINARY_DIR) / "test-output";
#else
    std::filesystem::path base = std::filesystem::temp_directory_path() / "carrom-test-output";
#endif
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string suite = info ? info->test_suite_name() : "none";
    std::string test = info ? info->name() : "none";
    for (auto* part : {&suite, &test})
        for (char& c : *part)
            if (c == '/' || c == '\\') c = '_';
    auto folder = base / suite / test;
    static std::string cleared;
    if (cleared != folder.string()) {
        std::filesystem::remove_all(folder);
        cleared = folder.string();
    }
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace carrom::testing
