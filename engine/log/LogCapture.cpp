/*
 * Keeps log lines in memory through a sink that stays attached to LogHub for the lifetime of the
 * LogCapture. Writing threads append under the sink's mutex, and each query works on a copy taken
 * under the same mutex, so logging may go on meanwhile and two queries in a row may differ.
 */
#include "engine/log/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

#include "engine/log/LogHub.h"

namespace eng {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogEntry> Copy() {
        std::lock_guard lock(mutex_);
        return _entries;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        _entries.clear();
    }

protected:
    // The base sink calls this with mutex_ already held; calling Copy or Clear from here would
    // deadlock.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        std::string line(formatted.data(), formatted.size());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // The message only views its name and payload, so both are copied to outlive the call.
        _entries.push_back({LogHub::FromSpd(msg.level), std::string(msg.logger_name.data(), msg.logger_name.size()),
                            std::string(msg.payload.data(), msg.payload.size()), std::move(line)});
    }
    void flush_() override {}

private:
    std::vector<LogEntry> _entries;
};

LogCapture::LogCapture(std::string_view pattern) : _sink(std::make_shared<Sink>()) {
    _sink->set_formatter(LogHub::MakeFormatter(pattern));
    // Attached only after the formatter is set, so no line is captured in another pattern.
    LogHub::Instance().AddSink(_sink);
}

LogCapture::~LogCapture() {
    // The hub shares ownership, so without this the sink would go on collecting.
    LogHub::Instance().RemoveSink(_sink);
}

std::vector<LogEntry> LogCapture::Entries() const {
    return _sink->Copy();
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> lines;
    // Moves out of the temporary copy; the stored entries stay whole.
    for (auto& entry : _sink->Copy()) lines.push_back(std::move(entry.line));
    return lines;
}

bool LogCapture::Contains(std::string_view logger, LogLevel level, std::string_view text) const {
    auto entries = _sink->Copy();
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.logger == logger && e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    auto entries = _sink->Copy();
    // Searches the formatted line, so with the default pattern "FATAL" also finds "[FATAL]
    // [engine_debugger] - boom".
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.line.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    auto entries = _sink->Copy();
    // Counts this exact level, not those above it.
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    _sink->Clear();
}

}  // namespace eng
