/*
 * Keeps remote values in two sets: a fetch replaces the fetched set, and Activate copies it over
 * the active set, which is the one GetString reads. A fetch can therefore finish without changing
 * what the game sees.
 */
#include "foundation/remote_config/RemoteConfigService.h"

#include <stdexcept>

#include "engine/json/JsonRead.h"
#include "engine/net/HttpClient.h"
#include "foundation/remote_config/ServiceAddress.h"

namespace carrom {

RemoteConfigService::RemoteConfigService(eng::Engine& engine)
    : _engine(engine), _address(ServiceAddress::Read(AddressPrefsKey, AddressEnvironmentVariable)) {}

RemoteConfigService& RemoteConfigService::Current() {
    return eng::Engine::Current().Service<RemoteConfigService>();
}

eng::Task<> RemoteConfigService::FetchAsync() {
    return FetchAsync(_engine, _address, _state);
}

// Works on its own copy of the address and a shared hold on the state, so a later SetAddress does
// not touch a fetch under way.
eng::Task<> RemoteConfigService::FetchAsync(eng::Engine& engine, std::string address, std::shared_ptr<State> state) {
    if (!ServiceAddress::IsSecure(address))
        throw std::invalid_argument("The remote configuration address is not an https:// address: \"" + address + "\"");
    auto& http = engine.Service<eng::HttpClient>();
    eng::HttpRequest request;
    request.url = std::move(address);
    request.headers = {{"Cache-Control", "no-cache"}, {"Accept", "application/json"}};
    request.timeoutSeconds = FetchTimeoutSeconds;
    // A large answer is read on the network thread; the main thread only takes the values.
    auto values = std::make_shared<Values>();
    // Fills a separate map, not the state, which is touched only after the await below.
    request.readOnWorker = [values](eng::HttpResponse& response) { *values = ParseValues(response.body); };
    co_await http.SendAsync(std::move(request));
    // Not reached when the request or the parsing fails, so the earlier fetched values survive.
    state->fetched = std::move(*values);
}

void RemoteConfigService::Activate() {
    // A copy, so activating twice without a new fetch gives the same values.
    _state->active = _state->fetched;
}

std::optional<std::string> RemoteConfigService::GetString(std::string_view key) const {
    auto it = _state->active.find(key);
    if (it == _state->active.end()) return std::nullopt;
    return it->second;
}

RemoteConfigService::Values RemoteConfigService::ParseValues(std::string_view body) {
    eng::JsonDoc document;
    try {
        document = eng::ReadJson(body);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("The remote configuration is not JSON: ") + e.what());
    }
    if (!document.is_object()) throw std::runtime_error("The remote configuration is not a JSON object");
    Values values;
    // The number 5 is stored as the text "5", and a null member as the text "null", not as a
    // missing key.
    for (auto& [key, value] : document.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

}  // namespace carrom
