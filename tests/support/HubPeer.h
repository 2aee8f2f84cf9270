#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace carrom::testing {

// A hub on 127.0.0.1 that speaks the JSON hub protocol over WebSocket (plain or TLS): the handshake,
// records ended by the record separator, invocations both ways, keep-alive pings and close. It writes
// down what clients send and can be told to misbehave. It runs on a thread of its own.
class HubPeer {
public:
    struct Options {
        // Keep-alive pings to every client; zero sends none (the client then times the hub out).
        std::chrono::milliseconds keepAlive{1000};
        // Answers every "SendMessage" with a "ReceiveMessage" of ("PongMessageType", "PongMessage").
        bool answerMessages = true;
        // Refuses the protocol handshake with an error.
        bool rejectHandshake = false;
        // Answers every upgrade request with this status instead of switching protocols (503: the hub is
        // not serving), keeping the connection open as a web server would; 0 upgrades.
        int upgradeStatus = 0;
        // Reads every upgrade request and never answers it.
        bool silentUpgrade = false;
    };

    HubPeer();
    explicit HubPeer(Options options);
    // TLS with this certificate and key (PEM).
    HubPeer(Options options, const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~HubPeer();

    // Listens on `port`, or on one the system picks when 0; a stopped peer may start again on its port.
    void Start(int port = 0);
    void Stop();
    int Port() const;
    std::string Url() const;

    // Sends "ReceiveMessage"(type, message) to every client.
    void Broadcast(const std::string& type, const std::string& message);
    // Upgrades from now on are answered with this status (0: upgraded again).
    void SetUpgradeStatus(int status);
    // Breaks every connection off without a goodbye, as a network drop would.
    void DropAll();
    // Says goodbye to every client with a close message.
    void CloseAll();

    // When each upgrade request came in, whatever it was answered.
    std::vector<std::chrono::steady_clock::time_point> UpgradeRequests() const;
    size_t Handshakes() const;
    size_t OpenConnections() const;
    size_t PingsReceived() const;
    std::vector<std::pair<std::string, std::string>> Invocations() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace carrom::testing
