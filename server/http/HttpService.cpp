/*
 * Sends the game's text and picture requests through the engine's HTTP client and turns the
 * client's eng::HttpError into what callers of the service expect. GET and POST are coroutines
 * that hand back the body or throw a converted error. A picture request instead returns a task at
 * once, and a detached coroutine settles it later through a completion source. Its failures go to
 * the log and the event bus, and the task just ends canceled.
 */
#include "server/http/HttpService.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "foundation/log/LogManager.h"
#include "server/http/HttpServiceException.h"
#include "server/http/LoadTextureErrorMessage.h"

namespace carrom {

void SetHeader(RequestHeaders& headers, const std::string& name, std::string value) {
    for (auto& header : headers) {
        // Names are compared exactly, case included: setting "accept" where "Accept" is present
        // adds a second entry. With duplicates, only the first one changes.
        if (header.name == name) {
            header.value = std::move(value);
            return;
        }
    }
    headers.push_back({name, std::move(value)});
}

// The pointer leads into the list itself, so it must not be kept across a call that may add or
// remove headers. Null means the name is absent, while an empty value still gives a pointer.
const std::string* FindHeader(const RequestHeaders& headers, const std::string& name) {
    for (const auto& header : headers)
        if (header.name == name) return &header.value;
    return nullptr;
}

WebRequestException ToWebRequestException(const eng::HttpError& error) {
    // Stands for every kind of error not named below.
    auto result = WebRequestException::Result::ConnectionError;
    if (error.GetKind() == eng::HttpError::Kind::Protocol) result = WebRequestException::Result::ProtocolError;
    if (error.GetKind() == eng::HttpError::Kind::DataProcessing)
        result = WebRequestException::Result::DataProcessingError;
    return WebRequestException(result, error.ResponseCode(), error.what());
}

namespace {

eng::HttpClient& Client() {
    return eng::Engine::Current().Service<eng::HttpClient>();
}

}  // namespace

HttpService::HttpService(std::shared_ptr<IEventBus> eventBus)
    : _logger(LogManager::Current().GetLogger(typeid(HttpService))), _eventBus(std::move(eventBus)) {}

std::shared_ptr<HttpService> HttpService::Create(eng::Resolver& resolver) {
    return std::make_shared<HttpService>(resolver.Get<IEventBus>());
}

bool HttpService::IsWebUrl(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
            return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
        });
    };
    return startsWith("http://") || startsWith("https://");
}

eng::Task<std::string> HttpService::GetAsync(std::string url, RequestHeaders headers,
                                             eng::CancellationToken /*cancellationToken*/) {
    eng::HttpResponse response;
    try {
        eng::Task<eng::HttpResponse> get = Client().GetAsync(std::move(url), std::move(headers));
        response = co_await std::move(get);
    } catch (const eng::HttpError& error) {
        throw ToWebRequestException(error);
    }
    co_return std::move(response.body);
}

eng::Task<std::shared_ptr<eng::Texture>> HttpService::GetTextureAsync(std::string url,
                                                                      eng::CancellationToken cancellationToken) {
    eng::CompletionSource<std::shared_ptr<eng::Texture>> source;
    auto task = source.Task();
    // The download is static and takes everything it needs by value, so its coroutine frame owns
    // the address, logger and bus, and the service may be gone when the answer arrives.
    eng::Forget(DownloadTextureAsync(std::move(url), source, cancellationToken, _eventBus, _logger));
    return task;
}

// Only web addresses, and only pictures of a sane size: the address may come from another player.
eng::Task<> HttpService::DownloadTextureAsync(std::string url,
                                              eng::CompletionSource<std::shared_ptr<eng::Texture>> source,
                                              eng::CancellationToken cancellationToken,
                                              std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ILogger> logger) {
    std::string error;
    std::shared_ptr<eng::Texture> texture;
    if (!IsWebUrl(url)) {
        error = "Refused to download a picture from a non-web address";
    } else {
        try {
            // The address is copied here, not moved, because it also names the texture below.
            eng::Task<eng::HttpResponse> get = Client().GetAsync(url);
            eng::HttpResponse response = co_await std::move(get);
            // Checked before decoding: 4194304 bytes still pass, one more is refused.
            if (response.body.size() > MaxTextureBytes) {
                error = "The picture is larger than " + std::to_string(MaxTextureBytes) + " bytes";
            } else {
                auto bytes = std::span(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size());
                texture = eng::Texture::FromImage(bytes, url);
                if (!texture) error = "The answer is not a picture";
            }
        } catch (const eng::HttpError& e) {
            error = e.what();
        }
    }
    // Every handled failure above leaves the texture null and a text in the error.
    if (texture) {
        source.TrySetResult(std::move(texture));
        co_return;
    }
    logger->Error(error);
    // The bus may be null. The log and this message are where the reason is told, since the
    // canceled task carries only the token.
    if (eventBus) eventBus->Post(LoadTextureErrorMessage(error));
    source.TrySetCanceled(cancellationToken);
}

eng::Task<std::string> HttpService::PostAsync(std::string url, int requestTimeout, std::string json,
                                              RequestHeaders headers, eng::CancellationToken /*cancellationToken*/) {
    RequestHeaders all;
    all.push_back({"Content-Type", "application/json"});
    // Added without SetHeader, so a caller's own Content-Type becomes a second entry and does not
    // replace the JSON one.
    for (auto& header : headers) all.push_back(std::move(header));
    eng::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(json);
    request.headers = std::move(all);
    // A negative timeout counts as none: -5 becomes 0, 30 stays 30.
    request.timeoutSeconds = std::max(requestTimeout, 0);
    eng::HttpResponse response;
    bool failed = false;
    std::optional<WebRequestException> inner;
    try {
        eng::Task<eng::HttpResponse> send = Client().SendAsync(std::move(request));
        response = co_await std::move(send);
    } catch (const eng::HttpError& error) {
        inner = ToWebRequestException(error);
        failed = true;
    }
    if (failed) {
        _logger->Error("Failed SendWebRequest", *inner);
        // HttpServiceException is a std::nested_exception, which captures the exception being
        // handled when it is constructed. The handler above has already ended, so the converted
        // error is thrown again to be current at that point; without this the nested pointer would
        // be empty.
        try {
            throw *inner;
        } catch (const WebRequestException& e) {
            throw HttpServiceException("Failed SendWebRequest", e);
        }
    }
    co_return std::move(response.body);
}

}  // namespace carrom
