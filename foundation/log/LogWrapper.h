/*
 * Adapts one engine logger to the game's ILogger interface, so that callers need to know only the
 * interface. Messages and exceptions pass through unchanged, and the wrapper filters and formats
 * nothing itself.
 */
#pragma once
#include <string>

#include "engine/log/Log.h"
#include "foundation/log/ILogger.h"

namespace carrom {

// Forwards every call to one engine logger of the same name.
class LogWrapper final : public ILogger {
public:
    // Takes the logger by value and moves it in, so the wrapper holds its own handle.
    explicit LogWrapper(eng::Logger log) : _log(std::move(log)) {}

    const std::string& Name() const { return _log.Name(); }

    // Lets a caller skip building a costly Debug text when it would not be written.
    bool IsDebugEnabled() const override { return _log.IsDebugEnabled(); }
    void Debug(std::string_view message) const override { _log.Debug(message); }
    // The exception is passed on as an object, and turning it into text is left to the engine
    // logger.
    void Debug(std::string_view message, const std::exception& e) const override { _log.Debug(message, e); }
    void Info(std::string_view message) const override { _log.Info(message); }
    void Info(std::string_view message, const std::exception& e) const override { _log.Info(message, e); }
    void Warn(std::string_view message) const override { _log.Warn(message); }
    void Warn(std::string_view message, const std::exception& e) const override { _log.Warn(message, e); }
    void Error(std::string_view message) const override { _log.Error(message); }
    void Error(std::string_view message, const std::exception& e) const override { _log.Error(message, e); }
    void Fatal(std::string_view message) const override { _log.Fatal(message); }
    void Fatal(std::string_view message, const std::exception& e) const override { _log.Fatal(message, e); }

private:
    eng::Logger _log;
};

}  // namespace carrom
