#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

class WebSocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One WebSocket connection, plain (ws://) or over TLS (wss://, certificates always checked), carried by
// a thread of its own. Messages and the end of the connection are reported on that thread; Send and
// Close may be called from any other thread.
class WebSocketClient {
public:
    struct Options {
        // Trust these certificate authorities instead of the system's (tests with their own hub).
        std::filesystem::path caFile;
        // Every way of not getting a connection (refused, no answer, a failed TLS handshake, an upgrade
        // refused with any status) is reported within this.
        std::chrono::milliseconds connectTimeout{10000};
    };
    using MessageHandler = std::function<void(const std::string& text)>;
    // Once, when the connection ends by the other side or the network; not after Close().
    using EndHandler = std::function<void(const std::string& reason)>;
    // Once, with an empty text when the connection stands, else why it could not be made.
    using OpenHandler = std::function<void(const std::string& error)>;

    WebSocketClient(Options options, MessageHandler onMessage, EndHandler onEnd);
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting at once; `onOpen` hears the outcome on the connection's thread. A URL that is
    // not ws:// or wss:// throws WebSocketError here.
    void Open(const std::string& url, OpenHandler onOpen);
    // Queued behind earlier sends; dropped once the connection has ended.
    void Send(std::string text);
    // Ends the connection (with a closing handshake when it stands) and waits for its thread. Never from
    // the connection's own thread.
    void Close();
    bool IsOpen() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace eng
