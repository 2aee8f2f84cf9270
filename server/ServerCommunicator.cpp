/*
 * Sends JSON requests through the HTTP service and feeds the answers to the caller's reader. A
 * POST body is first produced by the caller's writer with the serializer held here. Errors are
 * logged in some cases but always go on to the caller.
 */
#include "server/ServerCommunicator.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "foundation/log/LogManager.h"
#include "server/SecretText.h"
#include "server/http/WebRequestException.h"

namespace carrom {

ServerCommunicator::ServerCommunicator(std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                       std::shared_ptr<IHttpService> httpService,
                                       std::shared_ptr<ISerializer> serializer)
    : _config(remoteGlobalConfig->Data().ServerCommunicatorConfig),
      _httpService(std::move(httpService)),
      _serializer(std::move(serializer)),
      _logger(LogManager::Current().GetLogger(typeid(ServerCommunicator))) {}

std::shared_ptr<ServerCommunicator> ServerCommunicator::Create(eng::Resolver& resolver) {
    return std::make_shared<ServerCommunicator>(resolver.Get<RemoteGlobalConfig>(), resolver.Get<IHttpService>(),
                                                resolver.Get<ISerializer>());
}

eng::Task<> ServerCommunicator::SendGetAsync(std::string relativeUrl, RequestHeaders headers,
                                             eng::CancellationToken cancellationToken, JsonBodyReader read) {
    // No separator is added: "a/" and "b" give "a/b", while "a" and "b" give "ab".
    std::string url = _config.BaseUrl + relativeUrl;
    try {
        eng::Task<std::string> get = _httpService->GetAsync(url, std::move(headers), cancellationToken);
        std::string text = co_await std::move(get);
        read(*_serializer, text);
    } catch (const WebRequestException&) {
        throw;
    } catch (const std::exception& e) {
        _logger->Debug(eng::ExceptionText(e));
        throw;
    }
}

eng::Task<> ServerCommunicator::SendPostAsync(std::string relativeUrl, JsonBodyWriter write, RequestHeaders headers,
                                              eng::CancellationToken cancellationToken, JsonBodyReader read) {
    std::string url = _config.BaseUrl + relativeUrl;
    eng::EngineLog::Message(url);
    std::string json = write(*_serializer);
    // The check spares the redaction, which parses the whole body again. The logging has to come
    // before the send, which moves the body away.
    if (_logger->IsDebugEnabled()) {
        _logger->Debug("POST: " + url);
        _logger->Debug("BODY: " + RedactSecrets(json));
    }
    // The send stands outside the try block, so HTTP failures leave unlogged and the message below
    // is kept for answers that arrived but could not be read.
    std::string answer = co_await _httpService->PostAsync(url, _config.HttpTimeoutSeconds, std::move(json),
                                                          std::move(headers), cancellationToken);
    try {
        read(*_serializer, answer);
    } catch (const std::exception& e) {
        _logger->Error("Deserialize error.", e);
        throw;
    }
}

}  // namespace carrom
