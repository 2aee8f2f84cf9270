/*
 * Sets up the engine's logging for the game and hands out loggers that wrap the engine's own. The
 * constructor sets the console pattern, and Initialize adds a file in the persistent folder once
 * an engine runs. _file and _levelChanged record what was changed, so the destructor undoes only
 * that.
 */
#include "foundation/log/FileLogSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/log/LogSetup.h"
#include "foundation/log/LogWrapper.h"

namespace carrom {

FileLogSystem::FileLogSystem() {
    // Each level maps to itself, so the map also serves as the list of values SetMinLogLevel
    // accepts.
    for (LogLevel level :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Fatal, LogLevel::Off})
        _logLevelsCache.emplace(level, level);
    eng::LogSetup::SetConsolePattern(ConsolePattern);
}

FileLogSystem::~FileLogSystem() {
    // Another file may have been started since; only the one started here is stopped.
    if (!_file.empty() && eng::LogSetup::FilePath() == _file) eng::LogSetup::StopFile();
    if (_levelChanged) eng::LogSetup::SetMinLevel(LogLevel::Debug);
}

std::filesystem::path FileLogSystem::LogFilePath() {
    auto& folders = eng::Engine::Current().Service<eng::Folders>();
    return folders.PersistentDir() / LogsFolder / LogFileName;
}

void FileLogSystem::Initialize() {
    // A second file output would write every line twice; one per run is enough.
    if (!_file.empty()) return;
    if (!eng::Engine::HasCurrent()) {
        eng::EngineLog::Warning("No engine runs, so there is no persistent folder: logging to the console only");
        return;
    }
    std::filesystem::path file = LogFilePath();
    // After a failed start _file stays empty, so a later call tries again.
    if (eng::LogSetup::StartFile(file, FilePattern)) _file = file;
}

void FileLogSystem::SetMinLogLevel(LogLevel level) {
    auto it = _logLevelsCache.find(level);
    // Thrown before anything changes, so the former level stays in force.
    if (it == _logLevelsCache.end())
        throw std::logic_error("Undefined log type. LogLevelId:" + std::to_string(static_cast<int>(level)));
    eng::LogSetup::SetMinLevel(it->second);
    _levelChanged = true;
}

std::shared_ptr<ILogger> FileLogSystem::GetLogger(std::string_view loggerName) {
    return std::make_shared<LogWrapper>(eng::Logger(std::string(loggerName)));
}

std::shared_ptr<ILogger> FileLogSystem::GetLogger(const std::type_info& loggerType) {
    return GetLogger(eng::TypeName(loggerType));
}

}  // namespace carrom
