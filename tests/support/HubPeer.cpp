#include "tests/support/HubPeer.h"

#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <nlohmann/json.hpp>

namespace carrom::testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Json = nlohmann::json;

namespace {

// Ends each record in both directions. WebSocket messages don't mark record borders: one may carry
// several records or a part of one.
constexpr char RecordSeparator = '\x1e';

// Lets plain and TLS sessions, which are different template instances, stand in one list.
struct SessionBase {
    virtual ~SessionBase() = default;
    virtual void Send(std::string text) = 0;
    virtual void Drop() = 0;
};

}  // namespace

// Held by a shared pointer because handlers and the thread capture it.
struct HubPeer::State : std::enable_shared_from_this<State> {
    Options options;
    bool tls = false;
    std::filesystem::path certificate, key;
    net::io_context ioc;
    // Keeps run() from returning while no operation is pending; Stop releases it.
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::optional<tcp::acceptor> acceptor;
    std::optional<ssl::context> tlsContext;
    std::thread thread;
    int port = 0;
    // Weak, so the list doesn't prolong a session: its pending handlers own it, and it dies with
    // the last of them.
    std::vector<std::weak_ptr<SessionBase>> sessions;
    std::optional<net::steady_timer> pinger;

    // Guards the counters and logs below, which the io thread writes and the getters read from
    // other threads.
    mutable std::mutex mutex;
    size_t handshakes = 0;
    size_t open = 0;
    size_t pings = 0;
    // When each upgrade request arrived, those then held or refused included.
    std::vector<std::chrono::steady_clock::time_point> upgrades;
    std::vector<std::pair<std::string, std::string>> invocations;

    // One connection over a TCP or TLS stream. Every pending operation captures a shared pointer
    // to the session, so it lives as long as something is still to complete.
    template <class Stream>
    struct Session : SessionBase, std::enable_shared_from_this<Session<Stream>> {
        Session(std::shared_ptr<State> state, Stream stream) : state(std::move(state)), ws(std::move(stream)) {}
        std::shared_ptr<State> state;
        websocket::stream<Stream> ws;
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        char idle[512];
        // Received text whose separator has not come yet.
        std::string pending;
        // The front is the text being written and must stay in place until the write completes;
        // pushing to the back of a deque doesn't move it.
        std::deque<std::string> queue;
        bool writing = false;
        bool handshaken = false;
        // Whether this session is included in the open count, so that ending it takes away no more
        // than it added.
        bool counted = false;

        void Accept() {
            auto self = this->shared_from_this();
            // The request is read here, so that its arrival is noted and it can be refused.
            beast::http::async_read(ws.next_layer(), buffer, request, [self](beast::error_code error, size_t) {
                if (error) return;
                {
                    std::lock_guard lock(self->state->mutex);
                    self->state->upgrades.push_back(std::chrono::steady_clock::now());
                }
                const Options& options = self->state->options;
                if (options.silentUpgrade) return self->Hold();
                if (options.upgradeStatus != 0) return self->Refuse(options.upgradeStatus);
                self->Upgrade();
            });
        }
        // Keeps the connection without a word until the client gives up.
        void Hold() {
            // The pending read is what keeps the session alive; what arrives is thrown away, and a
            // closed socket ends the loop with an error.
            auto self = this->shared_from_this();
            ws.next_layer().async_read_some(net::buffer(idle), [self](beast::error_code error, size_t) {
                if (!error) self->Hold();
            });
        }
        // The response is shared with the handler because it must outlive the asynchronous write.
        // Afterwards the connection is held, leaving it to the client to close.
        void Refuse(int status) {
            auto self = this->shared_from_this();
            auto response = std::make_shared<beast::http::response<beast::http::string_body>>(
                static_cast<beast::http::status>(status), 11);
            response->set(beast::http::field::content_type, "text/plain");
            response->keep_alive(true);
            response->body() = "The hub is not serving";
            response->prepare_payload();
            beast::http::async_write(ws.next_layer(), *response, [self, response](beast::error_code error, size_t) {
                if (!error) self->Hold();
            });
        }
        void Upgrade() {
            auto self = this->shared_from_this();
            // The request is already parsed, and the same buffer takes the WebSocket messages
            // next, so it must start empty.
            buffer.consume(buffer.size());
            ws.async_accept(request, [self](beast::error_code error) {
                if (error) return;
                {
                    std::lock_guard lock(self->state->mutex);
                    ++self->state->open;
                    self->counted = true;
                }
                self->Read();
            });
        }
        // Appends each message to the pending text and cuts off every complete record. With "A",
        // separator, "B", separator, "C" received, A and B are handled and C waits for the next
        // message.
        void Read() {
            auto self = this->shared_from_this();
            ws.async_read(buffer, [self](beast::error_code error, size_t) {
                if (error) return self->Ended();
                self->pending += beast::buffers_to_string(self->buffer.data());
                self->buffer.consume(self->buffer.size());
                size_t end;
                while ((end = self->pending.find(RecordSeparator)) != std::string::npos) {
                    std::string record = self->pending.substr(0, end);
                    self->pending.erase(0, end + 1);
                    // Parsing without exceptions turns bad JSON into a discarded value, which is
                    // not an object and so is ignored.
                    self->OnRecord(Json::parse(record, nullptr, false));
                }
                self->Read();
            });
        }
        void OnRecord(const Json& message) {
            if (!message.is_object()) return;
            // The first object on a connection is taken as the handshake, whatever it holds. A
            // rejected one is answered with an error and not counted, and the connection stays
            // open.
            if (!handshaken) {
                handshaken = true;
                if (state->options.rejectHandshake) return Send(Json{{"error", "refused"}}.dump() + RecordSeparator);
                {
                    std::lock_guard lock(state->mutex);
                    ++state->handshakes;
                }
                return Send("{}" + std::string(1, RecordSeparator));
            }
            // Type 6 is a ping and type 1 an invocation; a record without a type counts as 0 and
            // is ignored.
            int type = message.value("type", 0);
            if (type == 6) {
                std::lock_guard lock(state->mutex);
                ++state->pings;
            } else if (type == 1 && message.value("target", "") == "SendMessage") {
                auto arguments = message.value("arguments", Json::array());
                {
                    std::lock_guard lock(state->mutex);
                    // Missing arguments are logged as empty strings, so one argument "a" gives the
                    // pair ("a", "").
                    state->invocations.emplace_back(arguments.size() > 0 ? arguments[0].get<std::string>() : "",
                                                    arguments.size() > 1 ? arguments[1].get<std::string>() : "");
                }
                if (state->options.answerMessages)
                    Send(Json{{"type", 1},
                              {"target", "ReceiveMessage"},
                              {"arguments", {"PongMessageType", "PongMessage"}}}
                             .dump() +
                         RecordSeparator);
            }
        }
        void Send(std::string text) override {
            queue.push_back(std::move(text));
            Write();
        }
        // A WebSocket stream allows one write at a time. Of three texts sent in a row, the first
        // is written at once and each completion removes the front and starts the next, which
        // keeps their order.
        void Write() {
            if (writing || queue.empty()) return;
            writing = true;
            auto self = this->shared_from_this();
            ws.text(true);
            ws.async_write(net::buffer(queue.front()), [self](beast::error_code error, size_t) {
                self->writing = false;
                if (error) return;
                self->queue.pop_front();
                self->Write();
            });
        }
        // Cuts the TCP connection with no WebSocket close or TLS shutdown, as a lost network
        // would. The pending read then fails, and that lowers the open count.
        void Drop() override {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer(ws).socket().close(ignored);
        }
        void Ended() {
            std::lock_guard lock(state->mutex);
            if (counted) --state->open;
            counted = false;
        }
    };

    // Takes one connection and queues itself again; closing the acceptor fails the wait and ends
    // the chain. A TLS session is listed before its handshake, so it can be dropped during it.
    void AcceptNext() {
        auto self = shared_from_this();
        acceptor->async_accept([self](beast::error_code error, tcp::socket socket) {
            if (error) return;
            if (self->tls) {
                auto stream =
                    beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *self->tlsContext);
                auto session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(self, std::move(stream));
                self->sessions.push_back(session);
                session->ws.next_layer().async_handshake(ssl::stream_base::server, [session](beast::error_code error) {
                    if (!error) session->Accept();
                });
            } else {
                auto session = std::make_shared<Session<beast::tcp_stream>>(self, beast::tcp_stream(std::move(socket)));
                self->sessions.push_back(session);
                session->Accept();
            }
            self->AcceptNext();
        });
    }

    // Sends a ping record each keepAlive interval; zero or less turns pings off. Cancelling the
    // timer ends the chain.
    void Ping() {
        if (options.keepAlive.count() <= 0) return;
        auto self = shared_from_this();
        pinger->expires_after(options.keepAlive);
        pinger->async_wait([self](beast::error_code error) {
            if (error) return;
            self->ForEach([](SessionBase& s) { s.Send(Json{{"type", 6}}.dump() + RecordSeparator); });
            self->Ping();
        });
    }

    template <class F>
    void ForEach(F f) {
        for (auto& weak : sessions)
            if (auto session = weak.lock()) f(*session);
    }

    // Runs f on the io thread and waits for it, which is why capturing by reference is sound. Call
    // it while that thread runs and never from a handler, since the wait would then not end.
    template <class F>
    void OnThread(F f) {
        std::promise<void> done;
        auto future = done.get_future();
        net::post(ioc, [&] {
            f();
            done.set_value();
        });
        future.wait();
    }
};

HubPeer::HubPeer() : HubPeer(Options{}) {}

HubPeer::HubPeer(Options options) : _state(std::make_shared<State>()) {
    _state->options = options;
}

HubPeer::HubPeer(Options options, const std::filesystem::path& certificate, const std::filesystem::path& key)
    : HubPeer(options) {
    _state->tls = true;
    _state->certificate = certificate;
    _state->key = key;
}

HubPeer::~HubPeer() {
    Stop();
}

// Does nothing while already running. Port 0 lets the system choose one, which is read back after
// binding.
void HubPeer::Start(int port) {
    if (_state->thread.joinable()) return;
    auto& s = *_state;
    // A context stopped by an earlier Stop would return from run() at once without this.
    s.ioc.restart();
    s.work.emplace(s.ioc.get_executor());
    if (s.tls) {
        s.tlsContext.emplace(ssl::context::tls_server);
        s.tlsContext->use_certificate_chain_file(s.certificate.string());
        s.tlsContext->use_private_key_file(s.key.string(), ssl::context::pem);
    }
    s.acceptor.emplace(s.ioc);
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    s.acceptor->open(endpoint.protocol());
    // Lets the server come back on the same port while old connections still linger in the system.
    s.acceptor->set_option(net::socket_base::reuse_address(true));
    s.acceptor->bind(endpoint);
    s.acceptor->listen();
    s.port = s.acceptor->local_endpoint().port();
    s.pinger.emplace(s.ioc);
    // The first accept and timer are queued before the thread exists, so nothing else touches them
    // yet.
    _state->AcceptNext();
    _state->Ping();
    s.thread = std::thread([state = _state] { state->ioc.run(); });
}

// Closes everything on the io thread first, then ends that thread. Counters other than the open
// count, and the logs, carry over to a later Start.
void HubPeer::Stop() {
    auto& s = *_state;
    if (!s.thread.joinable()) return;
    s.OnThread([&s] {
        beast::error_code ignored;
        s.acceptor->close(ignored);
        s.pinger->cancel();
        s.ForEach([](SessionBase& session) { session.Drop(); });
        s.sessions.clear();
    });
    s.work.reset();
    s.ioc.stop();
    s.thread.join();
    // Handlers still queued hold sessions: run them out so that nothing is left behind.
    s.ioc.restart();
    // Runs on the calling thread and returns once the handlers are used up, as the work guard is
    // gone. The acceptor and timer are destroyed after it.
    s.ioc.run();
    s.acceptor.reset();
    s.pinger.reset();
    std::lock_guard lock(s.mutex);
    s.open = 0;
}

int HubPeer::Port() const {
    return _state->port;
}

std::string HubPeer::Url() const {
    return std::string(_state->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(_state->port) + "/hub";
}

// Returns once the text is queued on each live session, not when clients have received it.
void HubPeer::Broadcast(const std::string& type, const std::string& message) {
    std::string text =
        Json{{"type", 1}, {"target", "ReceiveMessage"}, {"arguments", {type, message}}}.dump() + RecordSeparator;
    _state->OnThread([&] { _state->ForEach([&](SessionBase& s) { s.Send(text); }); });
}

// Applies to upgrade requests read from now on; 0 accepts them again. Connections already open are
// unaffected.
void HubPeer::SetUpgradeStatus(int status) {
    _state->OnThread([&] { _state->options.upgradeStatus = status; });
}

// The acceptor stays open, so clients can reconnect at once. The open count falls a little later,
// as each failed read is handled.
void HubPeer::DropAll() {
    _state->OnThread([&] {
        _state->ForEach([](SessionBase& s) { s.Drop(); });
        _state->sessions.clear();
    });
}

// Sends a close record, type 7, and leaves the sockets open for the clients to close.
void HubPeer::CloseAll() {
    _state->OnThread([&] {
        _state->ForEach([](SessionBase& s) { s.Send(Json{{"type", 7}}.dump() + RecordSeparator); });
    });
}

std::vector<std::chrono::steady_clock::time_point> HubPeer::UpgradeRequests() const {
    std::lock_guard lock(_state->mutex);
    return _state->upgrades;
}

size_t HubPeer::Handshakes() const {
    std::lock_guard lock(_state->mutex);
    return _state->handshakes;
}

size_t HubPeer::OpenConnections() const {
    std::lock_guard lock(_state->mutex);
    return _state->open;
}

size_t HubPeer::PingsReceived() const {
    std::lock_guard lock(_state->mutex);
    return _state->pings;
}

std::vector<std::pair<std::string, std::string>> HubPeer::Invocations() const {
    std::lock_guard lock(_state->mutex);
    return _state->invocations;
}

}  // namespace carrom::testing
