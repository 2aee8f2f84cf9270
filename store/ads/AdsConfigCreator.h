#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "foundation/game/AdsConfig.h"
#include "foundation/log/ILogger.h"
#include "framework/serialize/ISerializer.h"

namespace carrom {

// Fetches the optional external advertisement settings, a document of the same shape as the remote
// section, which then replaces that section whole.
class AdsConfigCreator {
public:
    // A GET of the address, giving the answer's text.
    using Fetch = std::function<eng::Task<std::string>(std::string url)>;

    AdsConfigCreator(std::shared_ptr<ISerializer> serializer, Fetch fetch);
    // Over the engine's HTTP client.
    static Fetch HttpFetch();

    // Never fails: without the module, an address or a readable answer, the settings given stay.
    eng::Task<AdsConfig> FetchExternalConfig(AdsConfig adsConfig);

private:
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<ISerializer> _serializer;
    Fetch _fetch;
};

}  // namespace carrom
