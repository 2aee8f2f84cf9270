#include "engine/log/LogHub.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/RegularFile.h"

namespace eng {
namespace {

constexpr std::string_view DefaultConsolePattern = "[%n] - %v";

// "%*": the level as the log file shows it, upper case and padded to five characters.
class PaddedLevelFlag final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        std::string_view text = Name(msg.level);
        dest.append(text.data(), text.data() + text.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<PaddedLevelFlag>(); }

private:
    static std::string_view Name(spdlog::level::level_enum level) {
        switch (level) {
            case spdlog::level::trace:
            case spdlog::level::debug:
                return "DEBUG";
            case spdlog::level::info:
                return "INFO ";
            case spdlog::level::warn:
                return "WARN ";
            case spdlog::level::err:
                return "ERROR";
            case spdlog::level::critical:
                return "FATAL";
            default:
                return "OFF  ";
        }
    }
};

// The log file, opened through the safe file layer: a link planted at its name is never followed, and a
// FIFO there cannot stall the start.
class GuardedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit GuardedFileSink(WriteFile file) : _file(std::move(file)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        try {
            _file.Write(std::string_view(line.data(), line.size()));
        } catch (const std::exception&) {
            // A full disk loses lines from the file; the console still has them.
        }
    }
    void flush_() override {}  // every line is written unbuffered

private:
    WriteFile _file;
};

}  // namespace

LogHub& LogHub::Instance() {
    // Never destroyed: loggers held in statics may still write while the process shuts down.
    static LogHub* hub = new LogHub();
    return *hub;
}

LogHub::LogHub() : _fanOut(std::make_shared<spdlog::sinks::dist_sink_mt>()) {
    _console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    _console->set_formatter(MakeFormatter(DefaultConsolePattern));
    _fanOut->add_sink(_console);
}

std::unique_ptr<spdlog::formatter> LogHub::MakeFormatter(std::string_view pattern) {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<PaddedLevelFlag>('*');
    formatter->set_pattern(std::string(pattern));
    return formatter;
}

spdlog::level::level_enum LogHub::ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Fatal:
            return spdlog::level::critical;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::off;
}

LogLevel LogHub::FromSpd(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
            return LogLevel::Debug;
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warn;
        case spdlog::level::err:
            return LogLevel::Error;
        case spdlog::level::critical:
            return LogLevel::Fatal;
        default:
            return LogLevel::Off;
    }
}

std::shared_ptr<spdlog::logger> LogHub::Get(const std::string& name) {
    std::lock_guard lock(_mutex);
    auto& slot = _loggers[name];
    if (!slot) {
        slot = std::make_shared<spdlog::logger>(name, _fanOut);
        slot->set_level(ToSpd(_minLevel));
        // Every line reaches the disk before the next one is written: a crash keeps what led to it.
        slot->flush_on(spdlog::level::trace);
    }
    return slot;
}

void LogHub::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    _fanOut->add_sink(std::move(sink));
}

void LogHub::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    _fanOut->remove_sink(sink);
}

void LogHub::SetConsolePattern(std::string_view pattern) {
    _console->set_formatter(MakeFormatter(pattern));
}

void LogHub::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    if (enabled == _consoleEnabled) return;
    _consoleEnabled = enabled;
    if (enabled)
        _fanOut->add_sink(_console);
    else
        _fanOut->remove_sink(_console);
}

bool LogHub::StartFile(const std::filesystem::path& file, std::string_view pattern) {
    std::lock_guard lock(_mutex);
    // One file output per run: starting again must neither double every line nor empty the file again.
    if (_file && _filePath == file) return true;
    std::shared_ptr<spdlog::sinks::sink> sink;
    std::optional<std::filesystem::path> setAside;
    try {
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        WriteFile opened = RegularFile::OpenForWriting(file, RegularFile::WriteMode::Replace);
        setAside = opened.SetAside();
        sink = std::make_shared<GuardedFileSink>(std::move(opened));
    } catch (const std::exception& e) {
        // Logging must never stop the game: without a file, the console still gets everything.
        std::fprintf(stderr, "log file %s could not be opened: %s\n", file.string().c_str(), e.what());
        return false;
    }
    sink->set_formatter(MakeFormatter(pattern));
    if (_file) _fanOut->remove_sink(_file);
    _file = sink;
    _filePath = file;
    _fanOut->add_sink(_file);
    if (setAside) {
        // Told through the sinks directly: the loggers cannot be asked for while this holds the lock.
        const std::string text =
            "What stood at the log file's name was not a file of its own and is kept as " + setAside->string();
        spdlog::details::log_msg note(spdlog::source_loc{}, EngineLog::LoggerName, spdlog::level::warn, text);
        _fanOut->log(note);
    }
    return true;
}

void LogHub::StopFile() {
    std::lock_guard lock(_mutex);
    if (!_file) return;
    _fanOut->remove_sink(_file);
    _file.reset();
    _filePath.clear();
}

std::filesystem::path LogHub::FilePath() {
    std::lock_guard lock(_mutex);
    return _filePath;
}

void LogHub::SetMinLevel(LogLevel level) {
    std::lock_guard lock(_mutex);
    _minLevel = level;
    for (auto& [name, logger] : _loggers) logger->set_level(ToSpd(level));
}

LogLevel LogHub::MinLevel() {
    std::lock_guard lock(_mutex);
    return _minLevel;
}

}  // namespace eng
