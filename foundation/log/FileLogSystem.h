#pragma once
#include <filesystem>
#include <map>
#include <string_view>

#include "foundation/log/ILogSystem.h"

namespace carrom {

// Every message goes to the console at once; after Initialize also to "Logs/GameLog.txt" under the
// persistent folder, emptied at the start of each run and flushed line by line. The engine's own log
// already writes as "engine_debugger" (messages Debug, warnings Warn, errors Error, exceptions Fatal),
// so everything the engine and the save library report lands in the same file.
class FileLogSystem final : public ILogSystem {
public:
    static constexpr std::string_view ConsolePattern = "[%n] - %v";
    static constexpr std::string_view FilePattern = "%Y-%m-%d %H:%M:%S,%e [%*] [%n] - %v";
    static constexpr std::string_view LogsFolder = "Logs";
    static constexpr std::string_view LogFileName = "GameLog.txt";

    FileLogSystem();
    // The file belongs to the run: it is closed when the run's log system goes, so the next run can
    // start its own file afresh.
    ~FileLogSystem() override;
    FileLogSystem(const FileLogSystem&) = delete;
    FileLogSystem& operator=(const FileLogSystem&) = delete;

    void Initialize() override;
    void SetMinLogLevel(LogLevel level) override;
    std::shared_ptr<ILogger> GetLogger(std::string_view loggerName) override;
    std::shared_ptr<ILogger> GetLogger(const std::type_info& loggerType) override;
    using ILogSystem::GetLogger;

    // The log file of the current engine's run.
    static std::filesystem::path LogFilePath();

private:
    std::map<LogLevel, LogLevel> _logLevelsCache;
    std::filesystem::path _file;
    bool _levelChanged = false;
};

}  // namespace carrom
