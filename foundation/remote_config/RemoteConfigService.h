#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/tasks/Task.h"

namespace carrom {

// The hosted remote-configuration service on a desktop: the values are one JSON object fetched over
// HTTPS from a configured address, each member a key (a string member is its value; any other member
// is its JSON text). Fetched values wait until they are activated. Nothing is kept between runs:
// the game caches the documents it needs itself. A per-engine service.
class RemoteConfigService {
public:
    static constexpr std::string_view AddressPrefsKey = "RemoteConfigUrl";
    static constexpr const char* AddressEnvironmentVariable = "CARROM_REMOTE_CONFIG_URL";
    static constexpr int FetchTimeoutSeconds = 30;

    explicit RemoteConfigService(eng::Engine& engine);
    static RemoteConfigService& Current();

    // Read from the settings when the service is made; "" means none.
    const std::string& Address() const { return _address; }
    void SetAddress(std::string address) { _address = std::move(address); }
    bool HasAddress() const { return !_address.empty(); }

    // Fetches anew from the address, never from a cache; the answer is read off the main thread. Raises
    // eng::HttpError when the request fails or the answer is not a JSON object (kind DataProcessing), and
    // std::invalid_argument for an address that is not https://; the fetched values stay as they were then.
    eng::Task<> FetchAsync();
    // The fetched values become the active ones.
    void Activate();
    // The active value under `key`, if any.
    std::optional<std::string> GetString(std::string_view key) const;

    using Values = std::map<std::string, std::string, std::less<>>;
    static Values ParseValues(std::string_view body);

private:
    struct State {
        Values fetched;
        Values active;
    };

    static eng::Task<> FetchAsync(eng::Engine& engine, std::string address, std::shared_ptr<State> state);

    eng::Engine& _engine;
    std::string _address;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace carrom
