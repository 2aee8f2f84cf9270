#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/serialize/ISerializer.h"
#include "server/http/IHttpService.h"

namespace carrom {

// How a request body is written and an answer read; the communicators hold the serializer.
using JsonBodyWriter = std::function<std::string(const ISerializer&)>;
using JsonBodyReader = std::function<void(const ISerializer&, std::string_view)>;

namespace server_detail {

// A reader that deserializes into a shared slot, which the typed call hands back. An answer that reads
// as nothing (an empty body, null) gives an empty slot.
template <class TData>
std::pair<JsonBodyReader, std::shared_ptr<std::optional<TData>>> ReaderFor() {
    auto slot = std::make_shared<std::optional<TData>>();
    JsonBodyReader reader = [slot](const ISerializer& serializer, std::string_view text) {
        *slot = serializer.Deserialize<TData>(text);
    };
    return {std::move(reader), slot};
}

template <class TData>
JsonBodyWriter WriterFor(TData data) {
    return [data = std::make_shared<TData>(std::move(data))](const ISerializer& serializer) {
        return serializer.Serialize(*data);
    };
}

}  // namespace server_detail

// Typed JSON requests to the game server at its configured base address, with the headers the caller
// gives. Failures reach the caller: WebRequestException for a GET, HttpServiceException for a POST, the
// serializer's error for an answer that does not read.
class IServerCommunicator {
public:
    virtual ~IServerCommunicator() = default;

    template <class TData>
    eng::Task<std::optional<TData>> GetAsync(std::string relativeUrl, RequestHeaders headers,
                                             eng::CancellationToken cancellationToken) {
        auto readerAndSlot = server_detail::ReaderFor<TData>();
        auto slot = readerAndSlot.second;
        eng::Task<> request =
            SendGetAsync(std::move(relativeUrl), std::move(headers), cancellationToken, std::move(readerAndSlot.first));
        co_await request;
        co_return std::move(*slot);
    }

    template <class TRequestData, class TResponseData>
    eng::Task<std::optional<TResponseData>> PostAsync(std::string relativeUrl, TRequestData data,
                                                      RequestHeaders headers,
                                                      eng::CancellationToken cancellationToken) {
        auto readerAndSlot = server_detail::ReaderFor<TResponseData>();
        auto slot = readerAndSlot.second;
        JsonBodyWriter writer = server_detail::WriterFor(std::move(data));
        eng::Task<> request = SendPostAsync(std::move(relativeUrl), std::move(writer), std::move(headers),
                                            cancellationToken, std::move(readerAndSlot.first));
        co_await request;
        co_return std::move(*slot);
    }

    virtual eng::Task<> SendGetAsync(std::string relativeUrl, RequestHeaders headers,
                                     eng::CancellationToken cancellationToken, JsonBodyReader read) = 0;
    virtual eng::Task<> SendPostAsync(std::string relativeUrl, JsonBodyWriter write, RequestHeaders headers,
                                      eng::CancellationToken cancellationToken, JsonBodyReader read) = 0;
};

}  // namespace carrom
