#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

#include "engine/log/Log.h"

namespace eng {

// Behind the logging API: every named logger writes into one shared fan-out, so outputs added later
// (the file, a test capture) reach loggers that were made before them. Process-wide by nature, like
// the console and the log file it feeds.
class LogHub {
public:
    static LogHub& Instance();

    std::shared_ptr<spdlog::logger> Get(const std::string& name);
    void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

    void SetConsolePattern(std::string_view pattern);
    void SetConsoleEnabled(bool enabled);
    bool StartFile(const std::filesystem::path& file, std::string_view pattern);
    void StopFile();
    std::filesystem::path FilePath();
    void SetMinLevel(LogLevel level);
    LogLevel MinLevel();

    // A pattern formatter that knows the padded level flag "%*".
    static std::unique_ptr<spdlog::formatter> MakeFormatter(std::string_view pattern);
    static spdlog::level::level_enum ToSpd(LogLevel level);
    static LogLevel FromSpd(spdlog::level::level_enum level);

private:
    LogHub();

    std::mutex _mutex;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> _fanOut;
    std::shared_ptr<spdlog::sinks::sink> _console;
    bool _consoleEnabled = true;
    std::shared_ptr<spdlog::sinks::sink> _file;
    std::filesystem::path _filePath;
    LogLevel _minLevel = LogLevel::Debug;
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> _loggers;
};

}  // namespace eng
