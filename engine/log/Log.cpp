#include "engine/log/Log.h"

#include <spdlog/spdlog.h>

namespace eng {
namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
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

std::shared_ptr<spdlog::logger> Get(const std::string& name) {
    if (auto existing = spdlog::get(name)) return existing;
    auto created = spdlog::default_logger()->clone(name);
    created->set_level(spdlog::level::debug);
    spdlog::register_logger(created);
    return created;
}

}  // namespace

Logger::Logger(std::string name) : _name(std::move(name)) {}

bool Logger::IsEnabled(LogLevel level) const {
    return Get(_name)->should_log(ToSpd(level));
}

void Logger::Write(LogLevel level, std::string_view message) const {
    Get(_name)->log(ToSpd(level), "{}", message);
}

void Logger::Write(LogLevel level, std::string_view message, const std::exception& error) const {
    Get(_name)->log(ToSpd(level), "{}\n{}", message, error.what());
}

namespace EngineLog {
void Message(std::string_view message) {
    Logger(std::string(LoggerName)).Debug(message);
}
void Warning(std::string_view message) {
    Logger(std::string(LoggerName)).Warn(message);
}
void Error(std::string_view message) {
    Logger(std::string(LoggerName)).Error(message);
}
void Exception(const std::exception& error) {
    Logger(std::string(LoggerName)).Fatal(error.what());
}
void Exception(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Logger(std::string(LoggerName)).Fatal("unknown exception");
    }
}
}  // namespace EngineLog

}  // namespace eng
