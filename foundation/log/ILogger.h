#pragma once
#include <exception>
#include <string_view>

namespace carrom {

// A named logger of the game. The exception's text goes on its own line after the message.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual bool IsDebugEnabled() const = 0;
    virtual void Debug(std::string_view message) const = 0;
    virtual void Debug(std::string_view message, const std::exception& exception) const = 0;
    virtual void Info(std::string_view message) const = 0;
    virtual void Info(std::string_view message, const std::exception& exception) const = 0;
    virtual void Warn(std::string_view message) const = 0;
    virtual void Warn(std::string_view message, const std::exception& exception) const = 0;
    virtual void Error(std::string_view message) const = 0;
    virtual void Error(std::string_view message, const std::exception& exception) const = 0;
    virtual void Fatal(std::string_view message) const = 0;
    virtual void Fatal(std::string_view message, const std::exception& exception) const = 0;
};

}  // namespace carrom
