#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

struct LogEntry {
    LogLevel level;
    std::string logger;
    std::string message;  // the message as written, an exception's text after a newline
    std::string line;     // formatted with the capture's pattern, without the end of line
};

// For tests: collects every log line written while it lives, from every logger and thread.
//   eng::LogCapture log;
//   ...
//   EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Fatal, "boom"));
class LogCapture {
public:
    explicit LogCapture(std::string_view pattern = "[%*] [%n] - %v");
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines() const;
    // Whether an entry of that logger and level holds `text` in its message.
    bool Contains(std::string_view logger, LogLevel level, std::string_view text) const;
    // Whether any formatted line holds `text`.
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace eng
