/*
 * Asks for the external settings through a replaceable fetch function and turns the answer into an
 * AdsConfig. An inactive module, an empty address or a missing fetch function ends the work before
 * any request is made. An empty answer, a failed parse or a standard exception leads back to the
 * settings passed in.
 */
#include "store/ads/AdsConfigCreator.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "foundation/log/LogManager.h"

namespace carrom {

AdsConfigCreator::AdsConfigCreator(std::shared_ptr<ISerializer> serializer, Fetch fetch)
    : _logger(LogManager::Current().GetLogger(typeid(AdsConfigCreator))),
      _serializer(std::move(serializer)),
      _fetch(std::move(fetch)) {}

AdsConfigCreator::Fetch AdsConfigCreator::HttpFetch() {
    return [](std::string url) -> eng::Task<std::string> {
        // The address is a by-value parameter, so it lives in the coroutine's frame while the
        // request is awaited.
        eng::HttpResponse response = co_await eng::Engine::Current().Service<eng::HttpClient>().GetAsync(url);
        co_return response.body;
    };
}

eng::Task<AdsConfig> AdsConfigCreator::FetchExternalConfig(AdsConfig adsConfig) {
    if (!adsConfig.AdModuleActive || adsConfig.ExternalConfigUrl.empty() || !_fetch) co_return adsConfig;
    std::string error;
    try {
        std::string text = co_await _fetch(adsConfig.ExternalConfigUrl);
        if (text.empty()) co_return adsConfig;
        std::optional<AdsConfig> external = _serializer->Deserialize<AdsConfig>(text);
        if (external) co_return *external;
        co_return adsConfig;
    } catch (const std::exception& e) {
        error = e.what();
    }
    _logger->Error(error);
    co_return adsConfig;
}

}  // namespace carrom
