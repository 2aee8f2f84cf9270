#pragma once
#include <cstddef>
#include <memory>

#include "engine/di/Resolver.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/log/ILogger.h"
#include "framework/core/IEventBus.h"
#include "server/http/IHttpService.h"
#include "server/http/WebRequestException.h"

namespace carrom {

// The requests go through the running engine's HTTP client, which checks certificates and hands each
// answer back on the main thread.
class HttpService final : public IHttpService {
public:
    // A picture larger than this is refused: avatars are small.
    static constexpr size_t MaxTextureBytes = 4 * 1024 * 1024;

    explicit HttpService(std::shared_ptr<IEventBus> eventBus);
    static std::shared_ptr<HttpService> Create(eng::Resolver& resolver);

    eng::Task<std::string> GetAsync(std::string url, RequestHeaders headers,
                                    eng::CancellationToken cancellationToken) override;
    eng::Task<std::shared_ptr<eng::Texture>> GetTextureAsync(std::string url,
                                                             eng::CancellationToken cancellationToken) override;
    eng::Task<std::string> PostAsync(std::string url, int requestTimeout, std::string json, RequestHeaders headers,
                                     eng::CancellationToken cancellationToken) override;

    // Only plain and secure web addresses are fetched; anything else (files, other schemes) is refused.
    static bool IsWebUrl(const std::string& url);

private:
    static eng::Task<> DownloadTextureAsync(std::string url,
                                            eng::CompletionSource<std::shared_ptr<eng::Texture>> source,
                                            eng::CancellationToken cancellationToken,
                                            std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ILogger> logger);

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IEventBus> _eventBus;
};

// The facility's failure in the game's terms.
WebRequestException ToWebRequestException(const eng::HttpError& error);

}  // namespace carrom
