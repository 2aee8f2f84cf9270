#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/tasks/Task.h"

namespace eng {
class HttpClient;
}

namespace carrom {

// The hosted analytics service on a desktop: every event becomes one JSON line in the persistent
// folder, and is also posted, as that same JSON object, to a collector when an address is configured.
// Posts go out one at a time in the order of the events. Posting is best effort: a collector that does
// not answer loses the event there (the line stays in the file), and only the first failure of a run
// of failures is logged. A per-engine service.
class AnalyticsService {
public:
    static constexpr std::string_view CollectorPrefsKey = "AnalyticsCollectorUrl";
    static constexpr const char* CollectorEnvironmentVariable = "CARROM_ANALYTICS_URL";
    static constexpr std::string_view EventsFileName = "AnalyticsEvents.jsonl";
    // A file past this size is moved to "<name>.1" (replacing the older one) before the next line.
    static constexpr uintmax_t MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int PostTimeoutSeconds = 10;
    // Events waiting for the collector beyond this many are not posted (they are still in the file).
    static constexpr size_t MaxQueuedPosts = 1000;

    using Value = std::variant<std::string, int64_t, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    explicit AnalyticsService(eng::Engine& engine);
    static AnalyticsService& Current();

    // Read from the settings when the service is made; "" means none.
    const std::string& CollectorAddress() const { return _collector; }
    void SetCollectorAddress(std::string address) { _collector = std::move(address); }
    const std::filesystem::path& EventsFile() const { return _file; }

    void LogEvent(const std::string& eventName, const Parameters& parameters);

    // {"time":"yyyy-MM-ddTHH:mm:ss.fffZ","event":name,"params":{name:value,...}}
    static std::string ToJsonLine(eng::DateTime utc, const std::string& eventName, const Parameters& parameters);

private:
    struct Delivery {
        bool fileFailing = false;
        bool postFailing = false;
        bool insecureReported = false;
        bool overflowReported = false;
        bool posting = false;
        std::deque<std::pair<std::string, std::string>> outbox;  // address, body
    };

    void Append(const std::string& line);
    void Post(const std::string& line);
    // Holds its own share of the delivery state: an answer may come after this service is gone.
    static eng::Task<> DrainAsync(eng::HttpClient& http, std::shared_ptr<Delivery> delivery);

    eng::Engine& _engine;
    std::string _collector;
    std::filesystem::path _file;
    std::shared_ptr<Delivery> _delivery = std::make_shared<Delivery>();
};

}  // namespace carrom
