#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonRead.h"
#include "foundation/security/StringEncryptor.h"
#include "tests/e2e/CarromProcess.h"
#include "tests/foundation/FoundationTestRun.h"

namespace {

namespace fs = std::filesystem;
using carrom::e2e::KeptAside;
using carrom::e2e::ReadText;
using carrom::e2e::RunCarrom;
using carrom::e2e::StartCarrom;
using carrom::e2e::TempDir;
using carrom::e2e::WaitForCarrom;

// The sessions a data folder's main save has counted, read as the game reads it (deciphered with the
// folder's device key); nothing when the save is missing or unreadable.
std::optional<int> SessionsIn(const fs::path& data) {
    std::string stored = ReadText(data / "UserData");
    if (stored.empty()) return std::nullopt;
    carrom::testing::GameRun run(data);
    std::optional<std::string> json = carrom::StringEncryptor::TryDecrypt(stored);
    if (!json) return std::nullopt;
    try {
        return eng::ReadJson(*json).at("Stats").at("gameSessions").get<int>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::string> HeadlessOn(const fs::path& data, int frames) {
    return {"--headless", "--frames", std::to_string(frames), "--data-dir", data.string()};
}

// The real game killed at random moments of its start (when it writes its saves) and started again:
// no save is ever lost, torn or set aside, and the session count never goes back. The moments are
// random per run; a failure prints the seed, and CARROM_KILL_SEED repeats it.
TEST(SaveSafety, KillingTheGameAtRandomMomentsLosesNoSave) {
    constexpr int kills = 20;
    auto dir = TempDir("kill");
    auto data = dir / "data";
    ASSERT_EQ(RunCarrom(HeadlessOn(data, 3)), 0);
    std::optional<int> sessions = SessionsIn(data);
    ASSERT_EQ(sessions, 1);

    unsigned seed = std::random_device{}();
    if (const char* forced = std::getenv("CARROM_KILL_SEED")) seed = unsigned(std::strtoul(forced, nullptr, 10));
    SCOPED_TRACE("CARROM_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(40, 220);  // milliseconds after the start, around the writes
    for (int kill = 0; kill < kills; ++kill) {
        pid_t game = StartCarrom(HeadlessOn(data, 1'000'000));
        ASSERT_GT(game, 0);
        int after = moment(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(after));
        ::kill(game, SIGKILL);
        WaitForCarrom(game);

        std::optional<int> now = SessionsIn(data);
        ASSERT_TRUE(now.has_value()) << "kill " << kill << " after " << after << " ms left no readable save";
        EXPECT_GE(*now, *sessions) << "kill " << kill << " after " << after << " ms";
        EXPECT_LE(*now, *sessions + 1) << "kill " << kill;
        sessions = now;
        ASSERT_TRUE(KeptAside(data).empty()) << "kill " << kill << " after " << after << " ms";
    }
    ASSERT_EQ(RunCarrom(HeadlessOn(data, 3)), 0);
    EXPECT_EQ(SessionsIn(data), *sessions + 1) << "a clean start after the kills reads and counts on";
    EXPECT_TRUE(KeptAside(data).empty());
    fs::remove_all(dir);
}

// Damaged main saves, each as a player's disk might hold one: the game still starts and exits cleanly,
// keeps the damaged file aside byte for byte, and writes a readable fresh save in its place.
TEST(SaveSafety, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    auto dir = TempDir("damaged");
    auto data = dir / "data";
    ASSERT_EQ(RunCarrom(HeadlessOn(data, 3)), 0);
    const std::string good = ReadText(data / "UserData");
    ASSERT_FALSE(good.empty());

    std::string deepJson = "{\"Stats\":" + std::string(60000, '[') + std::string(60000, ']') + "}";
    std::string deep, wrongType, notJson;
    {
        carrom::testing::GameRun run(data);
        deep = carrom::StringEncryptor::Encrypt(deepJson);
        wrongType = carrom::StringEncryptor::Encrypt(R"({"Stats": {"gameSessions": "many"}})");
        notJson = carrom::StringEncryptor::Encrypt("{\"Stats\": {");
    }
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string why, stored;
    } cases[] = {
        {"cut off halfway", good.substr(0, good.size() / 2)},
        {"one character changed", flipped},
        {"text that is no cipher", "this is not a save at all"},
        {"binary bytes", std::string("\x00\xff\x10\x80\x7f", 5) + std::string(100, '\x01')},
        {"another device's save", carrom::StringEncryptor::Encrypt("{}", {'0', '1', '2', '3', '4', '5', '6', '7'})},
        {"JSON nested 60,000 levels deep", deep},
        {"a member of the wrong type", wrongType},
        {"a document cut off", notJson},
    };
    for (auto& c : cases) {
        carrom::testing::WriteFile(data / "UserData", c.stored);
        EXPECT_EQ(RunCarrom(HeadlessOn(data, 3)), 0) << c.why;
        auto kept = KeptAside(data);
        ASSERT_EQ(kept.size(), 1u) << c.why;
        EXPECT_TRUE(kept[0].starts_with("UserData.unreadable-")) << c.why << ": " << kept[0];
        EXPECT_EQ(ReadText(data / kept[0]), c.stored) << c.why;
        EXPECT_EQ(SessionsIn(data), 1) << c.why << ": a fresh save, readable";
        fs::remove(data / kept[0]);
    }

    // Something other than a file in the save's place neither blocks nor stops the start.
    fs::remove(data / "UserData");
    ASSERT_EQ(::mkfifo((data / "UserData").c_str(), 0600), 0);
    EXPECT_EQ(RunCarrom(HeadlessOn(data, 3)), 0) << "a FIFO in its place";
    EXPECT_EQ(SessionsIn(data), 1) << "a FIFO in its place is replaced by a fresh save";
    fs::remove_all(dir);
}

}  // namespace
