/*
 * Connects the module interface to CloudConnection, which says whether the service is usable, and
 * to RemoteConfigService, which holds the values.
 */
#include "foundation/remote_config/CloudRemoteConfigModule.h"

#include "engine/log/Log.h"
#include "foundation/remote_config/CloudConnection.h"
#include "foundation/remote_config/RemoteConfigService.h"

namespace carrom {

void CloudRemoteConfigModule::Initialize() {
    // Nobody awaits the start-up task, so it is handed to Forget and the caller goes on.
    eng::Forget(InitializeAsync());
}

eng::Task<> CloudRemoteConfigModule::InitializeAsync() {
    bool available = co_await CloudConnection::CheckAsync();
    if (!available) co_return;
    eng::EngineLog::Message("CloudRemoteConfigModule is successfully initialized.");
    // Checks the connection a second time, which ends early because it is now known to be
    // available.
    co_await FetchAsync();
}

eng::Task<bool> CloudRemoteConfigModule::Fetch() {
    return FetchAsync();
}

eng::Task<bool> CloudRemoteConfigModule::FetchAsync() {
    bool available = co_await CloudConnection::CheckAsync();
    if (!available) co_return false;
    auto& service = RemoteConfigService::Current();
    // Without an address there is nothing to fetch from: the game goes on with what it has stored.
    if (!service.HasAddress()) co_return false;
    // If this throws, Activate is skipped and the active values stay as they were.
    co_await service.FetchAsync();
    service.Activate();
    eng::EngineLog::Message("CloudRemoteConfigModule - fetching data complete.");
    co_return true;
}

bool CloudRemoteConfigModule::TryGetValue(const std::string& key, std::string& value) {
    value.clear();
    if (!CloudConnection::Available()) return false;
    auto text = RemoteConfigService::Current().GetString(key);
    // An empty text counts as no value, so a RemoteProperty falls back to its default.
    if (!text || text->empty()) return false;
    value = std::move(*text);
    return true;
}

}  // namespace carrom
