/*
 * Turns typed requests into untyped ones that an implementation can override. Templates cannot be
 * virtual, so the typed calls wrap their data types in reader and writer functions and pass these
 * to the virtual Send methods. The answer comes back through a slot shared with the reader.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "server/IServerCommunicator.h"

namespace carrom {

// Requests to the game server with the player's bearer header. A POST answered with 401 gets one token
// refresh and is sent once more; a GET is never repeated.
class IAuthenticatedServerCommunicator {
public:
    virtual ~IAuthenticatedServerCommunicator() = default;

    template <class TData>
    eng::Task<std::optional<TData>> GetAsync(std::string relativeUrl, eng::CancellationToken cancellationToken) {
        auto readerAndSlot = server_detail::ReaderFor<TData>();
        // The slot pointer is kept here because the reader is moved into the request; both refer
        // to the same optional.
        auto slot = readerAndSlot.second;
        eng::Task<> request = SendGetAsync(std::move(relativeUrl), cancellationToken, std::move(readerAndSlot.first));
        co_await request;
        co_return std::move(*slot);
    }

    template <class TRequestData, class TResponseData>
    eng::Task<std::optional<TResponseData>> PostAsync(std::string relativeUrl, TRequestData data,
                                                      eng::CancellationToken cancellationToken) {
        auto readerAndSlot = server_detail::ReaderFor<TResponseData>();
        auto slot = readerAndSlot.second;
        // The writer keeps the data in shared storage, so its copies serialize the same object and
        // it can be called again for a repeat.
        JsonBodyWriter writer = server_detail::WriterFor(std::move(data));
        eng::Task<> request =
            SendPostAsync(std::move(relativeUrl), std::move(writer), cancellationToken, std::move(readerAndSlot.first));
        co_await request;
        co_return std::move(*slot);
    }

    // An implementation has to call the reader before its task completes, or the typed call
    // returns an empty optional.
    virtual eng::Task<> SendGetAsync(std::string relativeUrl, eng::CancellationToken cancellationToken,
                                     JsonBodyReader read) = 0;
    virtual eng::Task<> SendPostAsync(std::string relativeUrl, JsonBodyWriter write,
                                      eng::CancellationToken cancellationToken, JsonBodyReader read) = 0;
};

}  // namespace carrom
