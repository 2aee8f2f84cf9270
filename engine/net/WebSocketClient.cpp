/*
 * Runs a WebSocket connection, plain or over TLS, on a network thread of its own. Open, Send and
 * Close hand their work to that thread, so the streams, the read buffer and the write queue need
 * no lock; the caller's handlers run there too. Connecting goes from Start through lookup, connect
 * and any TLS handshake to Upgrade, after which Read renews itself after each message and Write
 * empties the queue. Close posts Shut, which stops the event loop, and Drain then finishes what is
 * still pending before the thread ends.
 */
#include "engine/net/WebSocketClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <openssl/x509v3.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace eng {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

namespace {

struct WebSocketUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

WebSocketUrl ParseUrl(const std::string& url) {
    WebSocketUrl parsed;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        parsed.secure = true;
        rest = url.substr(6);
    } else {
        throw WebSocketError("Not a WebSocket address: " + url.substr(0, url.find(':')));
    }
    size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    parsed.target = slash == std::string::npos ? "/" : rest.substr(slash);
    size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        parsed.host = authority.substr(0, colon);
        parsed.port = authority.substr(colon + 1);
    } else {
        parsed.host = authority;
        parsed.port = parsed.secure ? "443" : "80";
    }
    if (parsed.host.empty()) throw WebSocketError("A WebSocket address needs a host");
    return parsed;
}

bool IsIpAddress(const std::string& host) {
    boost::system::error_code error;
    net::ip::make_address(host, error);
    return !error;
}

}  // namespace

struct WebSocketClient::Impl : std::enable_shared_from_this<Impl> {
    using Plain = websocket::stream<beast::tcp_stream>;
    using Secure = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    Impl(Options options, MessageHandler onMessage, EndHandler onEnd)
        : options(std::move(options)), onMessage(std::move(onMessage)), onEnd(std::move(onEnd)) {}

    Options options;
    MessageHandler onMessage;
    EndHandler onEnd;
    net::io_context ioc;
    // Keeps run() from returning while nothing is pending, as before Open. Shut has to drop it, or
    // the second run() in Drain would not end.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work{ioc.get_executor()};
    std::thread thread;
    ssl::context tls{ssl::context::tls_client};
    tcp::resolver resolver{ioc};
    std::unique_ptr<Plain> plain;
    std::unique_ptr<Secure> secure;
    WebSocketUrl url;
    beast::flat_buffer buffer;
    std::deque<std::string> queue;
    bool writing = false;
    // A close asked for while writes are queued waits for them: the goodbye goes out after them.
    bool closeAfterWrites = false;
    // Taken out with exchange wherever it is called, so one Open gets at most one answer. An empty
    // text means success.
    OpenHandler onOpen;
    // Resolving, connecting, the TLS handshake and the upgrade all end by this.
    std::chrono::steady_clock::time_point connectDeadline;
    // Atomic because they cross threads: IsOpen reads `open` from outside, and Close sets
    // `closing` on its caller's thread.
    std::atomic<bool> open{false};
    std::atomic<bool> closing{false};
    std::once_flag closed;
    std::mutex joining;

    // The two stream types share no base class, so callers pass a generic lambda that is compiled
    // for both. Without a stream nothing is called.
    template <class F>
    void WithStream(F&& f) {
        if (secure)
            f(*secure);
        else if (plain)
            f(*plain);
    }

    // Needs one of the streams to exist; Shut and Drain, which may run before Start, check that
    // first.
    beast::tcp_stream& Lowest() { return secure ? beast::get_lowest_layer(*secure) : beast::get_lowest_layer(*plain); }

    void Fail(const std::string& what) {
        // The old value of `open` tells a failed attempt from a lost connection: the first is
        // reported to onOpen, the second to onEnd. Clearing it here also keeps a second failure
        // from reporting the end again.
        if (!open.exchange(false)) {
            if (auto handler = std::exchange(onOpen, nullptr)) handler(what.empty() ? "connection failed" : what);
            return;
        }
        // An end that Close itself brought about is not reported.
        if (!closing && onEnd) onEnd(what);
    }

    void Start() {
        auto self = shared_from_this();
        if (url.secure) {
            // Set before the stream is built, because an SSL handle takes its verify mode from the
            // context when it is created.
            tls.set_verify_mode(ssl::verify_peer);
            if (options.caFile.empty())
                tls.set_default_verify_paths();
            else
                tls.load_verify_file(options.caFile.string());
            secure = std::make_unique<Secure>(ioc, tls);
            SSL* handle = secure->next_layer().native_handle();
            X509_VERIFY_PARAM* param = SSL_get0_param(handle);
            // Verifying the chain alone would accept a valid certificate issued for another host,
            // so the expected address or name is set as well. The server name extension carries
            // only host names, hence none for an address.
            if (IsIpAddress(url.host)) {
                X509_VERIFY_PARAM_set1_ip_asc(param, url.host.c_str());
            } else {
                X509_VERIFY_PARAM_set1_host(param, url.host.c_str(), 0);
                SSL_set_tlsext_host_name(handle, url.host.c_str());
            }
        } else {
            plain = std::make_unique<Plain>(ioc);
        }
        // Fixed before the lookup, so the time spent there is taken off what connecting may still
        // use.
        connectDeadline = std::chrono::steady_clock::now() + options.connectTimeout;
        resolver.async_resolve(url.host, url.port, [self](beast::error_code error, tcp::resolver::results_type found) {
            if (error) return self->Fail(error.message());
            self->Lowest().expires_at(self->connectDeadline);
            self->Lowest().async_connect(found, [self](beast::error_code error, const tcp::endpoint&) {
                if (error) return self->Fail(error.message());
                if (self->secure) {
                    self->secure->next_layer().async_handshake(ssl::stream_base::client,
                                                               [self](beast::error_code error) {
                                                                   if (error) return self->Fail(error.message());
                                                                   self->Upgrade();
                                                               });
                } else {
                    self->Upgrade();
                }
            });
        });
    }

    void Upgrade() {
        auto self = shared_from_this();
        WithStream([&](auto& ws) {
            // The upgrade counts toward the connect time-out, whatever the server answers.
            auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
            // Only the remainder is granted: with a time-out of 10 s and 4 s already used, the
            // upgrade gets 6 s. The floor of 1 ms keeps a deadline already passed from giving zero
            // or a negative duration.
            timeouts.handshake_timeout = std::max<std::chrono::steady_clock::duration>(
                connectDeadline - std::chrono::steady_clock::now(), std::chrono::milliseconds(1));
            ws.set_option(timeouts);
            ws.async_handshake(url.host + ":" + url.port, url.target, [self](beast::error_code error) {
                if (error) return self->Fail(error.message());
                // Otherwise the connect deadline would stay on the socket and cut off the open
                // connection once it passed.
                self->Lowest().expires_never();
                // The stream's own suggested time-outs watch the open connection from here on.
                self->WithStream([&](auto& ws) {
                    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                });
                // Set before the handler runs, so IsOpen is already true inside it.
                self->open = true;
                if (auto handler = std::exchange(self->onOpen, nullptr)) handler("");
                self->Read();
            });
        });
    }

    void Read() {
        auto self = shared_from_this();
        WithStream([&](auto& ws) {
            ws.async_read(buffer, [self](beast::error_code error, size_t) {
                if (error)
                    return self->Fail(error == websocket::error::closed ? "closed by the other side" : error.message());
                std::string text = beast::buffers_to_string(self->buffer.data());
                // The next read appends to the same buffer, so a message left in it would reappear
                // in front of the following one.
                self->buffer.consume(self->buffer.size());
                if (self->onMessage) self->onMessage(text);
                self->Read();
            });
        });
    }

    void Write() {
        // Beast allows one write at a time. With "a" and "b" queued, "a" goes out first and its
        // completion calls Write again for "b".
        if (writing || queue.empty() || !open) return;
        writing = true;
        auto self = shared_from_this();
        WithStream([&](auto& ws) {
            ws.text(true);
            // The buffer only points into the front string, which therefore stays queued until the
            // write completes; adding to the back of a deque does not move it.
            ws.async_write(net::buffer(queue.front()), [self](beast::error_code error, size_t) {
                // Cleared before Shut is called, which would otherwise take the write as still
                // running and go on waiting.
                self->writing = false;
                if (error) {
                    if (self->closeAfterWrites) self->Shut();
                    return;
                }
                self->queue.pop_front();
                if (self->queue.empty() && self->closeAfterWrites) return self->Shut();
                self->Write();
            });
        });
    }

    // Operations still pending hold the connection: they end aborted here, so that nothing is left. The
    // streams go first: a refused upgrade leaves the handshake's time-out timer waiting in the stream,
    // and the run below would wait for it.
    void Drain() {
        resolver.cancel();
        if (plain || secure) {
            beast::error_code ignored;
            Lowest().socket().close(ignored);
        }
        plain.reset();
        secure.reset();
        // A stopped io_context returns from run() at once until it is restarted. This second run()
        // calls the aborted handlers, which releases their hold on the Impl.
        ioc.restart();
        ioc.run();
        // Comes after the run, since a pending write may still refer to the front string.
        queue.clear();
    }

    void Shut() {
        auto self = shared_from_this();
        auto stop = [self] {
            self->work.reset();
            self->ioc.stop();
        };
        // Write calls Shut again once the queue is empty or a write has failed.
        if (open && writing) {
            closeAfterWrites = true;
            return;
        }
        closeAfterWrites = false;
        // Clearing `open` first means the pending read, when it ends, finds nothing left to
        // report. The two seconds limit the wait for a peer that does not answer the goodbye, as
        // Close is blocked in join meanwhile.
        if (open.exchange(false) && (plain || secure)) {
            Lowest().expires_after(std::chrono::seconds(2));
            WithStream([&](auto& ws) {
                ws.async_close(websocket::close_code::normal, [stop](beast::error_code) { stop(); });
            });
            return;
        }
        resolver.cancel();
        if (plain || secure) {
            beast::error_code ignored;
            Lowest().socket().close(ignored);
        }
        // An Open still under way gets its answer here; the cancelled steps later reach Fail and
        // find the handler gone.
        if (auto handler = std::exchange(onOpen, nullptr)) handler("closed before the connection stood");
        stop();
    }
};

WebSocketClient::WebSocketClient(Options options, MessageHandler onMessage, EndHandler onEnd)
    : _impl(std::make_shared<Impl>(std::move(options), std::move(onMessage), std::move(onEnd))) {
    // The thread shares ownership of the Impl, so it can outlive the client when Close detaches
    // it.
    _impl->thread = std::thread([impl = _impl] {
        impl->ioc.run();
        impl->Drain();
    });
}

WebSocketClient::~WebSocketClient() {
    Close();
}

void WebSocketClient::Open(const std::string& url, OpenHandler onOpen) {
    // Parsed on the caller's thread: a bad address throws from Open itself, and onOpen is not
    // called.
    WebSocketUrl parsed = ParseUrl(url);
    net::post(_impl->ioc, [impl = _impl, parsed, onOpen = std::move(onOpen)]() mutable {
        impl->url = parsed;
        impl->onOpen = std::move(onOpen);
        // Start can throw, for instance when the caFile cannot be loaded. Left uncaught, that
        // would leave run() and terminate the process.
        try {
            impl->Start();
        } catch (const std::exception& e) {
            impl->Fail(e.what());
        }
    });
}

void WebSocketClient::Send(std::string text) {
    net::post(_impl->ioc, [impl = _impl, text = std::move(text)]() mutable {
        // Text sent before the connection is open, or after it has ended, is dropped and not kept
        // for later.
        if (!impl->open) return;
        impl->queue.push_back(std::move(text));
        impl->Write();
    });
}

void WebSocketClient::Close() {
    std::call_once(_impl->closed, [this] {
        _impl->closing = true;
        net::post(_impl->ioc, [impl = _impl] { impl->Shut(); });
    });
    // Lets one caller at a time join; a later one finds the thread no longer joinable and returns.
    std::lock_guard lock(_impl->joining);
    if (!_impl->thread.joinable()) return;
    // Close was called from a handler. A thread cannot join itself, so it is detached and ends
    // after the posted Shut and Drain.
    if (_impl->thread.get_id() == std::this_thread::get_id()) {
        _impl->thread.detach();
        return;
    }
    _impl->thread.join();
}

bool WebSocketClient::IsOpen() const {
    return _impl->open;
}

}  // namespace eng
