/*
 * Turns log calls into spdlog lines: a Logger takes its spdlog logger from LogHub once, at
 * construction, and each write maps the level and hands the text on. An exception becomes text
 * first, by a recursive walk through its nested causes. The EngineLog functions share one Logger,
 * made on first use.
 */
#include "engine/log/Log.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/LogHub.h"

namespace eng {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The result is allocated with malloc, hence the copy and the free below; on failure it is
    // null, which free accepts.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

std::string ExceptionText(const std::exception& error) {
    // throw_with_nested wraps the thrown type in a library template: show the type that was thrown.
    std::string type = TypeName(typeid(error));
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    // "std::_Nested_exception<std::runtime_error>" becomes "std::runtime_error"; the extra 1 drops
    // the closing bracket.
    if (type.starts_with(wrapper) && type.ends_with('>'))
        type = type.substr(wrapper.size(), type.size() - wrapper.size() - 1);
    std::string text = type + ": " + error.what();
    try {
        // Does nothing when there is no nested cause, which ends the recursion.
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        text += "\n ---> " + ExceptionText(inner);
    } catch (...) {
        text += "\n ---> unknown exception";
    }
    return text;
}

Logger::Logger(std::string name) : _name(std::move(name)), _log(LogHub::Instance().Get(_name)) {}

bool Logger::IsEnabled(LogLevel level) const {
    return _log->should_log(LogHub::ToSpd(level));
}

void Logger::Write(LogLevel level, std::string_view message) const {
    // The message is an argument, not the format, so braces in it stay literal.
    _log->log(LogHub::ToSpd(level), "{}", message);
}

void Logger::Write(LogLevel level, std::string_view message, const std::exception& error) const {
    _log->log(LogHub::ToSpd(level), "{}\n{}", message, ExceptionText(error));
}

namespace EngineLog {
namespace {
const Logger& EngineLogger() {
    // Never deleted, so destructors of statics can still log.
    static const Logger* logger = new Logger(std::string(LoggerName));
    return *logger;
}
}  // namespace

void Message(std::string_view message) {
    EngineLogger().Debug(message);
}
void Warning(std::string_view message) {
    EngineLogger().Warn(message);
}
void Error(std::string_view message) {
    EngineLogger().Error(message);
}
void Exception(const std::exception& error) {
    EngineLogger().Fatal(ExceptionText(error));
}
void Exception(std::exception_ptr error) {
    // Rethrowing a null pointer is undefined behaviour.
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        EngineLogger().Fatal("unknown exception");
    }
}
}  // namespace EngineLog

}  // namespace eng
