/*
 * Checks what the loggers write to the log file and the console, and that the log settings last no
 * longer than the run they were made in. Tests get their loggers from LogManager::Current(), while
 * the scope of a GameRun marks the life of one engine; when it ends, the file path and the minimum
 * level set during it are gone. LogManager::Initialize() opens the file only when an engine is
 * running, so it is called inside that scope where a file is wanted. LogCapture collects entries
 * where a test looks at messages instead of output text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogSetup.h"
#include "foundation/log/FileLogSystem.h"
#include "foundation/log/LogManager.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom::testing {
// Declared in a named namespace because its qualified name is expected in the log lines; a type in
// the unnamed namespace below would not have such a plain name.
class ScoreKeeper {};
}  // namespace carrom::testing

namespace carrom {
namespace {

using testing::DataFolderTest;
using testing::GameRun;
namespace fs = std::filesystem;

// getline yields no extra entry for the newline that ends the text, so the size is the number of
// lines written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class Logging : public DataFolderTest {
protected:
    fs::path LogFile() const { return _dir / "Logs" / "GameLog.txt"; }
};

TEST_F(Logging, TheNextRunsFileHoldsOnlyItsOwnLinesInTheFilePattern) {
    {
        GameRun run(_dir);
        LogManager::Initialize();
        LogManager::Current().GetLogger("FirstRun")->Info("from the first run");
    }
    EXPECT_NE(testing::ReadFile(LogFile()).find("from the first run"), std::string::npos);
    EXPECT_TRUE(eng::LogSetup::FilePath().empty()) << "the file belongs to its run";
    {
        GameRun run(_dir);
        LogManager::Initialize();
        LogManager::Initialize();  // a second call must not write every line twice
        // The logger takes its name from the type, with its namespaces, as the expected lines
        // below show.
        auto log = LogManager::Current().GetLogger<testing::ScoreKeeper>();
        EXPECT_TRUE(log->IsDebugEnabled());
        log->Debug("debug line");
        log->Info("info line");
        log->Warn("warn line");
        log->Error("error line");
        log->Fatal("fatal line");
        eng::EngineLog::Warning("table not found");
        eng::EngineLog::Exception(std::runtime_error("boom"));
    }
    auto lines = Lines(testing::ReadFile(LogFile()));
    // Five lines come from the logger and two from EngineLog. A line left by the first run would
    // make eight, and writing everything twice would make fourteen.
    ASSERT_EQ(lines.size(), 7u) << testing::ReadFile(LogFile());
    // INFO and WARN are padded to five characters so that the columns line up; the space is part
    // of the pattern.
    std::regex pattern(
        R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3} \[(DEBUG|INFO |WARN |ERROR|FATAL)\] \[[^\]]+\] - .+)");
    for (auto& line : lines) EXPECT_TRUE(std::regex_match(line, pattern)) << line;
    const std::string keeper = "[carrom::testing::ScoreKeeper] - ";
    std::string expected[] = {"[DEBUG] " + keeper + "debug line",
                              "[INFO ] " + keeper + "info line",
                              "[WARN ] " + keeper + "warn line",
                              "[ERROR] " + keeper + "error line",
                              "[FATAL] " + keeper + "fatal line",
                              "[WARN ] [engine_debugger] - table not found",
                              "[FATAL] [engine_debugger] - std::runtime_error: boom"};
    // Only the end of each line is compared, since the time in front differs from run to run.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].ends_with(expected[i])) << lines[i];
}

TEST_F(Logging, ConsoleLinesNameTheLoggerAndExceptionsFollowTheMessage) {
    GameRun run(_dir);
    auto log = LogManager::Current().GetLogger("carrom::Console");
    ::testing::internal::CaptureStderr();
    log->Info("hello");
    eng::EngineLog::Warning("table not found");
    std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "[carrom::Console] - hello\n[engine_debugger] - table not found\n");

    // Starts capturing only now, so the two console lines above are not among the entries and the
    // count of one belongs to the error alone.
    eng::LogCapture capture;
    log->Error("could not save", std::runtime_error("disk full"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(capture.Entries()[0].message, "could not save\nstd::runtime_error: disk full");
}

TEST_F(Logging, MinimumLevelIsCheckedAndBelongsToTheRun) {
    {
        GameRun run(_dir);
        auto& system = LogManager::Current();
        try {
            // 9 is outside the enum's values; the number has to be in the message, and the level
            // in force must not be changed by the refused call.
            system.SetMinLogLevel(static_cast<LogLevel>(9));
            ADD_FAILURE() << "no throw";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Undefined log type. LogLevelId:9");
        }
        system.SetMinLogLevel(LogLevel::Error);
        auto log = system.GetLogger("Quiet");
        EXPECT_FALSE(log->IsDebugEnabled());
        eng::LogCapture capture;
        log->Warn("dropped");
        log->Error("kept");
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // A new run in the same folder: the Error level set above must not carry over, even for a
    // logger of the same name.
    GameRun next(_dir);
    EXPECT_TRUE(LogManager::Current().GetLogger("Quiet")->IsDebugEnabled());
}

TEST_F(Logging, ASystemSetByHandServesTheRunAndLoggersWorkWithoutAnEngine) {
    // No GameRun exists yet, so this logger has to work without an engine.
    auto loose = LogManager::Current().GetLogger("NoEngine");
    eng::LogCapture capture;
    loose->Info("still logged");
    LogManager::Initialize();
    EXPECT_TRUE(eng::LogSetup::FilePath().empty()) << "no engine, no persistent folder, no file";
    EXPECT_TRUE(capture.Contains("NoEngine", eng::LogLevel::Info, "still logged"));

    GameRun run(_dir);
    auto mine = std::make_shared<FileLogSystem>();
    LogManager::SetCurrent(mine);
    EXPECT_EQ(&LogManager::Current(), mine.get());
    LogManager::Initialize();
    EXPECT_EQ(eng::LogSetup::FilePath(), LogFile());
    // Drops the manager's reference first and then the test's own, the last one. The path becomes
    // empty although the run goes on, so the file is tied to the life of its log system.
    LogManager::SetCurrent(nullptr);
    mine.reset();
    EXPECT_TRUE(eng::LogSetup::FilePath().empty());
}

}  // namespace
}  // namespace carrom
