#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestHttpServer.h"

namespace carrom::testing {

// A game server for tests and for trying the server features by hand: anonymous accounts with bearer
// tokens, the last uploaded player state per account (checked against the wire's schema), friends,
// gifts, search and leaderboards from fixtures. It writes down every request and can be told to fail.
class GameServer {
public:
    struct LoggedRequest {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
        int status = 0;
        std::string target;  // the request line's target as sent, before the path is decoded
    };
    // Delay waits before the request is handled; LateAnswer handles it at once (the server's state changes
    // then) and sends the answer after the delay, so answers can reach the client in another order.
    enum class Fault { Unauthorized, ServerError, Malformed, NullBody, EmptyBody, Drop, Delay, LateAnswer };
    struct Account {
        std::string userId;
        std::string token;
        std::string uniqueName;  // given on the first upload
        std::string userName = "Player";
        std::optional<nlohmann::ordered_json> state;
        std::vector<std::string> friends;
        std::vector<std::string> incoming;  // friend requests waiting for this account
        std::vector<std::string> gifts;     // senders of gifts this account has not accepted yet
        std::vector<std::string> giftRequests;  // friends asking this account for a gift
        int giftsReceived = 0;
    };

    static constexpr const char* SyncPath = "/api/v1/sync";

    GameServer();
    // HTTPS with this certificate and key.
    GameServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~GameServer();

    void Start();
    void Stop();
    std::string BaseUrl() const;
    int Port() const;

    // The next `times` requests to `path` ("*" for any but the token request) fail this way.
    void Inject(const std::string& path, Fault fault, int times = 1, std::chrono::milliseconds delay = {});
    // Every token handed out so far stops being accepted (as if they expired).
    void ExpireTokens();
    void SetLeaderboard(nlohmann::ordered_json leaderboard);
    // The server's copy of an account's state, as an exchange answers it.
    void SetState(const std::string& userId, nlohmann::ordered_json state);
    // Serves these bytes at "/pictures/<name>" (no bearer needed, as for a picture address).
    void ServePicture(const std::string& name, std::string png);
    // `from` asks `to` to become friends; `to` finds the request in its inbox.
    void RequestFriendship(const std::string& from, const std::string& to);
    // What another player does on their own device: accepts `from`'s request, sends `to` a gift, asks
    // `to` for one.
    void AcceptFriendship(const std::string& who, const std::string& from);
    void SendGift(const std::string& from, const std::string& to);
    void RequestGift(const std::string& from, const std::string& to);
    // Adds a player the local one can find and befriend.
    std::string AddPlayer(const std::string& userName);

    std::vector<LoggedRequest> Requests() const;
    std::vector<LoggedRequest> Requests(const std::string& path) const;
    std::optional<Account> FindAccount(const std::string& userId) const;
    size_t AccountCount() const;
    // Every token handed out so far, for scanning logs.
    std::vector<std::string> IssuedTokens() const;
    // Why the last rejected upload was rejected; empty when none was.
    std::string LastSchemaError() const;

    // The problems of an uploaded state, or empty when it fits the wire's schema exactly.
    static std::string CheckSyncSchema(const nlohmann::ordered_json& document);

private:
    void Install();
    struct State;
    std::shared_ptr<State> _state;
    std::unique_ptr<TestHttpServer> _http;
};

}  // namespace carrom::testing
