/*
 * Checks the logging layer from two sides: lines in a log file under a temporary folder, and
 * entries held in memory by a capture. Several file tests read the file while the output is still
 * open, so they also rely on entries reaching the disk at once. The file output and the minimum
 * level belong to the whole process, which is why they are put back after use. The tests without a
 * file attach a LogCapture, whose lifetime bounds what it sees, and compare logger names, levels
 * and message text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogSetup.h"
#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so its absence shows up in the callers as a
// wrong number of lines.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none, so
// the line counts equal the number of lines written.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Each test gets its own folder and leaves the process without a file output.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        _dir = fs::temp_directory_path() / ("eng_log_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(_dir);
        // The Logs folder is not created here, so StartFile has to make it unless a test does so
        // first.
        _file = _dir / "Logs" / "GameLog.txt";
    }
    void TearDown() override {
        // The output is closed before its folder is removed, and the level is reset for whichever
        // test runs next in this process.
        eng::LogSetup::StopFile();
        eng::LogSetup::SetMinLevel(eng::LogLevel::Debug);
        fs::remove_all(_dir);
    }
    fs::path _dir;
    fs::path _file;
};

TEST_F(LogFile, EngineWarningReachesFileAndConsoleInTheirPatterns) {
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    ::testing::internal::CaptureStderr();
    eng::EngineLog::Warning("table not found");
    std::string console = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(console, "[engine_debugger] - table not found\n");
    auto lines = SplitLines(ReadAll(_file));
    ASSERT_EQ(lines.size(), 1u);
    // regex_match must cover the whole line, so extra text at either end fails. The file adds the
    // date and the level, which the console pattern leaves out.
    EXPECT_TRUE(std::regex_match(
        lines[0],
        std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3} \[WARN \] \[engine_debugger\] - table not found)")))
        << lines[0];
}

TEST_F(LogFile, LevelColumnIsUpperCasePaddedToFive) {
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    eng::Logger log("Levels");
    log.Debug("d");
    log.Info("i");
    log.Warn("w");
    log.Error("e");
    log.Fatal("f");
    auto lines = SplitLines(ReadAll(_file));
    ASSERT_EQ(lines.size(), 5u);
    const char* expected[] = {"[DEBUG] [Levels] - d", "[INFO ] [Levels] - i", "[WARN ] [Levels] - w",
                              "[ERROR] [Levels] - e", "[FATAL] [Levels] - f"};
    // The date takes 23 characters, 19 up to the seconds and 4 for the comma and milliseconds;
    // with the space after it, the level column starts at 24.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lines[i].substr(24), expected[i]) << lines[i];
}

// POSIX counts zones the other way round, so XYZ-13 is 13 hours ahead of UTC.
TEST_F(LogFile, DateIsLocalTimeWithMilliseconds) {
    // A zone far from UTC, so a UTC stamp cannot pass for the local one.
    std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    // Kept apart from the text, because an unset variable and an empty one must be restored
    // differently.
    bool hadTz = std::getenv("TZ") != nullptr;
    ::setenv("TZ", "XYZ-13", 1);
    ::tzset();
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    std::time_t before = std::time(nullptr);
    eng::Logger("Clock").Info("now");
    std::time_t after = std::time(nullptr);
    // The zone is put back before the checks below, since a failed ASSERT leaves the test at once
    // and would skip the restoring.
    if (hadTz)
        ::setenv("TZ", oldTz.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    std::string line = SplitLines(ReadAll(_file)).at(0);
    std::tm parts{};
    ASSERT_NE(strptime(line.c_str(), "%Y-%m-%d %H:%M:%S", &parts), nullptr) << line;
    // timegm takes the fields as UTC, so a stamp of 13:00 has to lose 13 hours to become the true
    // moment, 00:00 UTC.
    std::time_t stamped = timegm(&parts) - 13 * 3600;  // the stamp read back as a +13:00 local time
    EXPECT_GE(stamped, before - 1);
    EXPECT_LE(stamped, after + 1);
    EXPECT_EQ(line[19], ',');
}

TEST_F(LogFile, ExceptionTextFollowsOnItsOwnLine) {
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    eng::Logger("Saves").Error("Save failed", std::runtime_error("disk full"));
    auto lines = SplitLines(ReadAll(_file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(24), "[ERROR] [Saves] - Save failed");
    EXPECT_EQ(lines[1], "std::runtime_error: disk full");
}

TEST_F(LogFile, StartingAgainAddsNoSecondOutputAndDoesNotEmptyTheFile) {
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    eng::Logger log("Twice");
    log.Info("first");
    // The same path is already open, so this succeeds and changes nothing. A second output would
    // write "second" twice and give three lines; emptying the file would lose "first".
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    log.Info("second");
    auto lines = SplitLines(ReadAll(_file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
    EXPECT_NE(lines[1].find("second"), std::string::npos);
}

TEST_F(LogFile, NewRunEmptiesTheOldFile) {
    fs::create_directories(_file.parent_path());
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // the log starts.
    std::ofstream(_file) << "a line from the previous run\n";
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    eng::Logger("Run").Info("fresh");
    auto lines = SplitLines(ReadAll(_file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fresh"), std::string::npos);
}

TEST_F(LogFile, UnopenableFileIsReportedAndLoggingGoesOn) {
    fs::create_directories(_dir);
    // A plain file named Logs makes it impossible to create the folder, and unlike a missing
    // permission this also stops a root user.
    std::ofstream(_file.parent_path()) << "a file where the log folder should be";
    eng::LogCapture capture;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(eng::LogSetup::StartFile(_file));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(eng::LogSetup::FilePath().empty());
    eng::Logger("Run").Info("still here");
    EXPECT_TRUE(capture.Contains("Run", eng::LogLevel::Info, "still here"));
}

// Whatever stands at the log's name, the run logs to a fresh file of its own: a link's target is never
// emptied or written, a FIFO never stalls the start, and what stood there is kept aside.
TEST_F(LogFile, HostileFileAtTheLogsNameIsKeptAsideAndNeverWrittenThrough) {
    using carrom::testing::Hostile;
    // Every round needs an empty folder and a stopped output: starting again on a path that is
    // still open would keep the old file and never meet the planted one.
    for (Hostile kind : carrom::testing::EveryHostileFile()) {
        SCOPED_TRACE(carrom::testing::NameOf(kind));
        fs::remove_all(_dir);
        const fs::path victim = _dir / "victim.txt";
        fs::create_directories(_dir);
        std::ofstream(victim) << "someone else's file";
        carrom::testing::Plant(kind, _file, "{\"a line\": 1}", 1 << 10, victim);

        ASSERT_TRUE(eng::LogSetup::StartFile(_file));
        eng::Logger("Run").Info("fresh");
        eng::LogSetup::StopFile();

        EXPECT_EQ(ReadAll(victim), "someone else's file");
        // symlink_status does not follow links, so a link that leads to a regular file would fail
        // here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(_file)));
        auto lines = SplitLines(ReadAll(_file));
        ASSERT_FALSE(lines.empty());
        // The last line is checked, not the first, because a note about the file kept aside may
        // come before it.
        EXPECT_NE(lines.back().find("[Run] - fresh"), std::string::npos);
        // These four kinds must be moved aside, leaving exactly one kept entry; for the others the
        // count must stay at 0.
        bool special = kind == Hostile::Fifo || kind == Hostile::Symlink || kind == Hostile::DevZeroLink ||
                       kind == Hostile::Directory;
        int keptAside = 0;
        for (const auto& entry : fs::directory_iterator(_file.parent_path()))
            if (entry.path().filename().string().starts_with("GameLog.txt.unreadable-")) ++keptAside;
        EXPECT_EQ(keptAside, special ? 1 : 0);
        if (special) EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
    }
}

// A second name of another file is not the log's own: writing it would empty that file too.
TEST_F(LogFile, HardLinkAtTheLogsNameLeavesTheOtherFileAlone) {
    fs::create_directories(_file.parent_path());
    const fs::path other = _dir / "other.txt";
    std::ofstream(other) << "keep me";
    // Both names now stand for the same content, so opening the log's name and emptying it in
    // place would wipe the other file as well.
    fs::create_hard_link(other, _file);
    ASSERT_TRUE(eng::LogSetup::StartFile(_file));
    eng::Logger("Run").Info("fresh");
    EXPECT_EQ(ReadAll(other), "keep me");
}

TEST(EngineLog, RoutesEveryEntryTypeToEngineDebuggerAtItsLevel) {
    eng::LogCapture capture;
    eng::EngineLog::Message("m");
    eng::EngineLog::Warning("w");
    eng::EngineLog::Error("e");
    eng::EngineLog::Exception(std::logic_error("x"));
    eng::EngineLog::Exception(std::make_exception_ptr(std::out_of_range("p")));
    // An int is not a std::exception and has no text to offer, so a fixed message stands in for
    // it.
    eng::EngineLog::Exception(std::make_exception_ptr(42));

    struct Expected {
        eng::LogLevel level;
        std::string message;
    } expected[] = {{eng::LogLevel::Debug, "m"},
                    {eng::LogLevel::Warn, "w"},
                    {eng::LogLevel::Error, "e"},
                    {eng::LogLevel::Fatal, "std::logic_error: x"},
                    {eng::LogLevel::Fatal, "std::out_of_range: p"},
                    {eng::LogLevel::Fatal, "unknown exception"}};
    auto entries = capture.Entries();
    // Has to stop the test on a mismatch, as the loop uses the same index for both lists.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].logger, "engine_debugger");
        EXPECT_EQ(entries[i].level, expected[i].level) << i;
        EXPECT_EQ(entries[i].message, expected[i].message);
    }
    EXPECT_EQ(entries[1].line, "[WARN ] [engine_debugger] - w");
}

TEST(EngineLog, NestedCausesFollowTheException) {
    eng::LogCapture capture;
    try {
        try {
            throw std::runtime_error("socket closed");
        } catch (...) {
            // Wraps the exception being handled inside the new one, so it must be called from
            // within the catch block.
            std::throw_with_nested(std::runtime_error("request failed"));
        }
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The outer exception comes first and its cause follows after an arrow on a new line, all in a
    // single entry.
    EXPECT_EQ(entries[0].message, "std::runtime_error: request failed\n ---> std::runtime_error: socket closed");
}

namespace game {
// Sits inside the unnamed namespace, which is why the expected name begins with "(anonymous
// namespace)".
struct ScoreBoard {};
}  // namespace game

TEST(Logger, TypeLoggerIsNamedAfterTheFullTypeName) {
    EXPECT_EQ(eng::Logger::For<game::ScoreBoard>().Name(), "(anonymous namespace)::game::ScoreBoard");
    // Standard libraries put std::string in inner namespaces of their own, so just the common
    // start is compared.
    EXPECT_EQ(eng::Logger::For<std::string>().Name().substr(0, 5), "std::");
}

TEST(Logger, MinimumLevelHoldsForLoggersMadeBeforeAndAfter) {
    eng::LogCapture capture;
    eng::Logger early("Early");
    eng::LogSetup::SetMinLevel(eng::LogLevel::Warn);
    eng::Logger late("Late");
    EXPECT_FALSE(early.IsDebugEnabled());
    EXPECT_FALSE(late.IsEnabled(eng::LogLevel::Info));
    early.Info("dropped");
    late.Debug("dropped");
    early.Warn("kept");
    late.Error("kept");
    // Off lies above Fatal, so even the highest level is dropped.
    eng::LogSetup::SetMinLevel(eng::LogLevel::Off);
    late.Fatal("dropped");
    // This test does not use the LogFile fixture, so it has to restore the level itself.
    eng::LogSetup::SetMinLevel(eng::LogLevel::Debug);
    EXPECT_TRUE(early.IsDebugEnabled());
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[WARN ] [Early] - kept", "[ERROR] [Late] - kept"}));
}

TEST(LogCapture, SeesOnlyWhatIsWrittenWhileItLives) {
    eng::Logger log("Window");
    log.Info("before");
    std::vector<std::string> lines;
    {
        // The pattern sets the form of Lines: %n is the logger name and %v the message, giving
        // "Window|during".
        eng::LogCapture capture("%n|%v");
        log.Info("during");
        // Copied out here because the capture is gone by the time the lines are compared.
        lines = capture.Lines();
        EXPECT_EQ(capture.Count(eng::LogLevel::Info), 1u);
        capture.Clear();
        EXPECT_TRUE(capture.Entries().empty());
    }
    log.Info("after");
    EXPECT_EQ(lines, (std::vector<std::string>{"Window|during"}));
}

}  // namespace
