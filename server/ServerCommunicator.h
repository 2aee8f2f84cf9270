#pragma once
#include <memory>

#include "engine/di/Resolver.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "foundation/log/ILogger.h"
#include "server/IServerCommunicator.h"

namespace carrom {

// Joins the base address with the path as they are, writes and reads the bodies as JSON. It keeps the
// server settings that stood when it was made, for the whole run.
class ServerCommunicator final : public IServerCommunicator {
public:
    ServerCommunicator(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                       std::shared_ptr<IHttpService> httpService, std::shared_ptr<ISerializer> serializer);
    static std::shared_ptr<ServerCommunicator> Create(eng::Resolver& resolver);

    eng::Task<> SendGetAsync(std::string relativeUrl, RequestHeaders headers, eng::CancellationToken cancellationToken,
                             JsonBodyReader read) override;
    eng::Task<> SendPostAsync(std::string relativeUrl, JsonBodyWriter write, RequestHeaders headers,
                              eng::CancellationToken cancellationToken, JsonBodyReader read) override;

    const ServerCommunicatorConfig& Config() const { return _config; }

private:
    ServerCommunicatorConfig _config;
    std::shared_ptr<IHttpService> _httpService;
    std::shared_ptr<ISerializer> _serializer;
    std::shared_ptr<ILogger> _logger;
};

}  // namespace carrom
