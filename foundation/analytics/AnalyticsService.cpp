/*
 * Turns each event into one JSON line, appends it to the file, then queues the same text for the
 * collector if an address is set. A single DrainAsync coroutine empties the queue. It shares the
 * Delivery state with the service, whose flags keep repeated failures from filling the log and a
 * second drain from starting.
 */
#include "foundation/analytics/AnalyticsService.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Folders.h"
#include "engine/core/RegularFile.h"
#include "engine/json/JsonDoc.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/remote_config/ServiceAddress.h"

namespace carrom {
namespace {

// Formats the fields as given, without converting, so the time must already be UTC for the Z to be
// true. Fields are zero-padded: month 3 becomes "03" and 7 milliseconds ".007Z".
std::string IsoTime(eng::DateTime utc) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second(), utc.Millisecond());
    return text;
}

}  // namespace

AnalyticsService::AnalyticsService(eng::Engine& engine)
    : _engine(engine),
      _collector(ServiceAddress::Read(CollectorPrefsKey, CollectorEnvironmentVariable)),
      _file(engine.Service<eng::Folders>().PersistentDir() / EventsFileName) {}

AnalyticsService& AnalyticsService::Current() {
    return eng::Engine::Current().Service<AnalyticsService>();
}

void AnalyticsService::LogEvent(const std::string& eventName, const Parameters& parameters) {
    std::string line = ToJsonLine(eng::Clock::UtcNow(), eventName, parameters);
    // The file comes first, so the line is kept whatever becomes of the post.
    Append(line);
    if (!_collector.empty()) Post(line);
}

std::string AnalyticsService::ToJsonLine(eng::DateTime utc, const std::string& eventName,
                                         const Parameters& parameters) {
    eng::JsonDoc params = eng::JsonDoc::object();
    // Assigning by name means that of two parameters with the same name the later one wins.
    for (const auto& [name, value] : parameters)
        std::visit([&, &name = name](const auto& v) { params[name] = v; }, value);
    eng::JsonDoc line = eng::JsonDoc::object();
    line["time"] = IsoTime(utc);
    line["event"] = eventName;
    line["params"] = std::move(params);
    // Indent -1 keeps the object on one line, as the file needs, and the replace handler
    // substitutes invalid UTF-8 instead of throwing.
    return line.dump(-1, ' ', false, eng::JsonDoc::error_handler_t::replace);
}

void AnalyticsService::Append(const std::string& line) {
    std::error_code error;
    // On failure, such as a missing file, file_size returns the largest uintmax_t, which passes
    // the comparison, hence the check of error after it. A file of exactly 4194304 bytes is still
    // appended to; one byte more moves it. If the rename fails, the line goes into the large file.
    if (std::filesystem::file_size(_file, error) > MaxFileBytes && !error) {
        std::filesystem::path older = _file;
        older += ".1";
        std::filesystem::rename(_file, older, error);
    }
    bool failed = false;
    try {
        // Through the safe file layer: a link planted at the name is never appended to, and a FIFO never
        // freezes the game at its next event.
        eng::WriteFile out = eng::RegularFile::OpenForWriting(_file, eng::RegularFile::WriteMode::Append);
        if (out.SetAside())
            eng::EngineLog::Warning("What stood at the analytics file's name was not a file of its own and is kept as " +
                                    out.SetAside()->string());
        out.Write(line + '\n');
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed && !_delivery->fileFailing)
        eng::EngineLog::Warning("Analytics events could not be written to " + _file.string());
    // A success clears the flag, so the next run of failures is logged again.
    _delivery->fileFailing = failed;
}

void AnalyticsService::Post(const std::string& line) {
    if (!ServiceAddress::IsSecure(_collector)) {
        if (!_delivery->insecureReported)
            eng::EngineLog::Error("The analytics collector address is not an https:// address: \"" + _collector +
                                  "\"; events are only written to the file");
        _delivery->insecureReported = true;
        return;
    }
    // The post in progress has already left the outbox and does not count towards the limit.
    if (_delivery->outbox.size() >= MaxQueuedPosts) {
        if (!_delivery->overflowReported)
            eng::EngineLog::Warning("The analytics collector falls behind; events are only written to the file");
        _delivery->overflowReported = true;
        return;
    }
    _delivery->overflowReported = false;
    // The address is stored with each entry, so a later SetCollectorAddress does not redirect
    // events already queued.
    _delivery->outbox.emplace_back(_collector, line);
    // A drain that is already running picks the new entry up itself.
    if (!_delivery->posting) eng::Forget(DrainAsync(_engine.Service<eng::HttpClient>(), _delivery));
}

eng::Task<> AnalyticsService::DrainAsync(eng::HttpClient& http, std::shared_ptr<Delivery> delivery) {
    // Set before the first wait, so a Post made meanwhile only adds to the outbox.
    delivery->posting = true;
    while (!delivery->outbox.empty()) {
        auto [address, body] = std::move(delivery->outbox.front());
        delivery->outbox.pop_front();
        bool failed = false;
        std::string failure;
        try {
            co_await http.PostJsonAsync(std::move(address), std::move(body), PostTimeoutSeconds);
        } catch (const std::exception& e) {
            failed = true;
            failure = e.what();
        }
        if (failed && !delivery->postFailing)
            eng::EngineLog::Warning("Analytics events could not be posted: " + failure);
        // A failed post is not retried; the loop goes on with the next entry.
        delivery->postFailing = failed;
    }
    delivery->posting = false;
}

}  // namespace carrom
