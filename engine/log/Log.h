#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace spdlog {
class logger;
}

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Off = 5 };

// The text that stands for an exception in the log: its type, its message, then any nested causes.
std::string ExceptionText(const std::exception& error);
// The readable full name of a type ("carrom::ScoreBoard"), the name a type's logger goes by.
std::string TypeName(const std::type_info& type);

// A named logger. Cheap to copy; every copy writes through the same sinks.
class Logger {
public:
    explicit Logger(std::string name);
    template <class T>
    static Logger For() {
        return Logger(TypeName(typeid(T)));
    }

    const std::string& Name() const { return _name; }
    bool IsEnabled(LogLevel level) const;
    bool IsDebugEnabled() const { return IsEnabled(LogLevel::Debug); }

    void Write(LogLevel level, std::string_view message) const;
    // The exception's text goes on its own line after the message.
    void Write(LogLevel level, std::string_view message, const std::exception& error) const;
    void Debug(std::string_view message) const { Write(LogLevel::Debug, message); }
    void Info(std::string_view message) const { Write(LogLevel::Info, message); }
    void Warn(std::string_view message) const { Write(LogLevel::Warn, message); }
    void Error(std::string_view message) const { Write(LogLevel::Error, message); }
    void Fatal(std::string_view message) const { Write(LogLevel::Fatal, message); }
    void Debug(std::string_view message, const std::exception& e) const { Write(LogLevel::Debug, message, e); }
    void Info(std::string_view message, const std::exception& e) const { Write(LogLevel::Info, message, e); }
    void Warn(std::string_view message, const std::exception& e) const { Write(LogLevel::Warn, message, e); }
    void Error(std::string_view message, const std::exception& e) const { Write(LogLevel::Error, message, e); }
    void Fatal(std::string_view message, const std::exception& e) const { Write(LogLevel::Fatal, message, e); }

private:
    std::string _name;
    std::shared_ptr<spdlog::logger> _log;
};

// The engine's own log. Everything the engine reports goes to the logger "engine_debugger":
// messages at Debug, warnings at Warn, errors at Error and exceptions at Fatal.
namespace EngineLog {
inline constexpr std::string_view LoggerName = "engine_debugger";
void Message(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(const std::exception& error);
void Exception(std::exception_ptr error);
}  // namespace EngineLog

}  // namespace eng
