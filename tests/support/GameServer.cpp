/*
 * Imitates the game's HTTP backend in memory: sign-in, save upload, leaderboard, friends, gifts,
 * search and pictures. Install registers the routes, and all but the picture route go through one
 * wrapper that logs the request, applies an injected fault, checks the token where needed and then
 * runs the handler. Accounts, tokens, faults and the log live in one State behind one mutex, which
 * tests reach through the public methods while the server's threads use it. Handlers behind the
 * wrapper run with that mutex held, so they must work on State directly; a public method that
 * locks would deadlock.
 */
#include "tests/support/GameServer.h"

#include <functional>
#include <random>
#include <regex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace carrom::testing {

using Json = nlohmann::ordered_json;

namespace {

// A member's expected form: 'i' integer, 'b' bool, 's' string, 'n' null (never sent), 'f' float as a
// four-decimal string, 'd' date, or a nested check.
struct Member {
    // Leaves `nested` empty, so the letter must be one that CheckObject has a case for; its
    // default branch calls `nested`.
    Member(std::string name, char kind) : name(std::move(name)), kind(kind) {}
    Member(std::string name, std::function<void(const Json&, const std::string&)> nested)
        : name(std::move(name)), nested(std::move(nested)) {}
    std::string name;
    char kind = 0;
    std::function<void(const Json&, const std::string&)> nested;
};

// Throws, which ends the whole check at the first mismatch; CheckSyncSchema turns the exception
// into its return value. `where` is the path to the value, such as
// UserSyncData.PlayerData.itemStatuses[0].Level.
[[noreturn]] void Reject(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Takes two forms. A set date needs the Z, so 2024-05-01T10:00:00Z passes and the same text
// without Z fails. The year-one date 0001-01-01T00:00:00 stands for unset and must come without
// it. Up to seven decimals of a second are allowed in both; a numeric offset such as +02:00 fails
// the pattern.
void CheckDate(const Json& value, const std::string& where) {
    static const std::regex form(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,7})?(Z)?$)");
    if (!value.is_string()) Reject(where, "a date must be a string");
    std::string text = value.get<std::string>();
    std::smatch match;
    if (!std::regex_match(text, match, form)) Reject(where, "not an ISO 8601 date: " + text);
    bool never = text.rfind("0001-01-01T00:00:00", 0) == 0;
    if (never && match[2].matched) Reject(where, "a deadline never set goes without a designator");
    if (!never && !match[2].matched) Reject(where, "a deadline goes as UTC, with Z: " + text);
}

// Holds the object to an exact list: same members, same order, nothing extra or left out. The
// order can be checked because ordered_json iterates in the order of the text, unlike the sorted
// default json.
void CheckObject(const Json& value, const std::string& where, const std::vector<Member>& members) {
    if (!value.is_object()) Reject(where, "expected an object");
    // Must come before the loop, since members[i] is read there without a bound check of its own.
    if (value.size() != members.size()) Reject(where, "expected " + std::to_string(members.size()) + " members");
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        const Member& m = members[i];
        std::string at = where + "." + m.name;
        if (it.key() != m.name) Reject(at, "member " + std::to_string(i) + " is \"" + it.key() + "\"");
        const Json& v = it.value();
        switch (m.kind) {
            case 'i':
                if (!v.is_number_integer()) Reject(at, "expected an integer");
                break;
            case 'b':
                if (!v.is_boolean()) Reject(at, "expected true or false");
                break;
            case 's':
                if (!v.is_string()) Reject(at, "expected a string");
                break;
            case 'n':
                if (!v.is_null()) Reject(at, "expected null");
                break;
            case 'f': {
                static const std::regex four(R"(^-?\d+\.\d{4}$)");
                if (!v.is_string() || !std::regex_match(v.get<std::string>(), four))
                    Reject(at, "a float goes as a string with four decimals");
                break;
            }
            case 'd':
                CheckDate(v, at);
                break;
            default:
                m.nested(v, at);
        }
    }
}

// Builds a check that runs `element` on each entry and adds its index to the path. An empty array
// passes. The lambda holds its own copy of `element`, as it outlives this call.
auto ArrayOf(std::function<void(const Json&, const std::string&)> element) {
    return [element](const Json& value, const std::string& where) {
        if (!value.is_array()) Reject(where, "expected an array");
        for (size_t i = 0; i < value.size(); ++i) element(value[i], where + "[" + std::to_string(i) + "]");
    };
}

auto Strings() {
    return ArrayOf([](const Json& v, const std::string& at) {
        if (!v.is_string()) Reject(at, "expected a string");
    });
}

// Defers CheckObject until a value is there. The member list is copied into the lambda, so one
// such check can be reused, as itemStatus is for both itemStatuses and powerStatuses.
auto Object(std::vector<Member> members) {
    return [members](const Json& value, const std::string& where) { CheckObject(value, where, members); };
}

Member N(std::string name, std::function<void(const Json&, const std::string&)> nested) {
    return Member(std::move(name), std::move(nested));
}

}  // namespace

// Builds the expected tree from the inside out and walks the document against it. Gives an empty
// string when all matches, otherwise the first mismatch with its path. The catch also covers
// exceptions from the JSON library, so a bad document does not throw at the caller.
std::string GameServer::CheckSyncSchema(const Json& document) {
    auto itemStatus = Object({{"ItemOrder", 'i'}, {"Name", 's'}, {"Level", 'i'}, {"Pieces", 'i'}});
    auto stats = Object({{"currentLooseStreak", 'i'},
                         {"totalPlaytime", 'f'},
                         {"untrackedPlaytime", 'f'},
                         {"trackedPlaytimeIndex", 'i'},
                         {"firstStartDateTicks", 'i'},
                         {"lastDayPlayedTicks", 'i'},
                         {"gameSessions", 'i'},
                         {"daysPlayed", 'i'},
                         {"totalWinningsInCoins", 'i'},
                         {"gamesStarted", 'i'},
                         {"gamePlayed", 'i'},
                         {"carromGamePlayed", 'i'},
                         {"freestyleGamePlayed", 'i'},
                         {"gameWon", 'i'},
                         {"currentWinStreak", 'i'},
                         {"bestWinStreak", 'i'},
                         {"firstMoveDiff", 'i'},
                         N("shots", ArrayOf([](const Json& v, const std::string& at) {
                               if (!v.is_boolean()) Reject(at, "expected true or false");
                           })),
                         {"totalShots", 'i'},
                         {"successfulShots", 'i'}});
    // uniqueName must be null on upload: the server assigns it and fills it into the sync answer.
    auto profile = Object({{"level", 'i'},
                           {"uniqueName", 'n'},
                           {"name", 's'},
                           {"avatarSkin", 's'},
                           {"frameSkin", 's'},
                           {"strikerSkin", 's'},
                           {"puckSkin", 's'},
                           {"powerSkin", 's'}});
    auto player = Object({N("profile", profile),
                          {"firstLaunch", 'b'},
                          {"xpAmount", 'i'},
                          {"coinsAmount", 'i'},
                          {"gemsAmount", 'i'},
                          N("stats", stats),
                          N("inventoryPurchases", Strings()),
                          N("equippedPurchases", Strings()),
                          N("itemStatuses", ArrayOf(itemStatus)),
                          N("powerStatuses", ArrayOf(itemStatus)),
                          N("availableAvatars", Strings()),
                          {"freeLuckyShotDate", 'd'},
                          {"luckyShotsPlayed", 'i'},
                          {"premiumShotsAmount", 'i'},
                          {"freeCoinsDate", 'd'},
                          {"completeTutorial", 'b'},
                          N("goldWeeklyWinnings", ArrayOf(Object({{"Time", 'd'}, {"Amount", 'i'}})))});
    auto settings = Object({{"sound", 'b'},
                            {"music", 'b'},
                            {"chatMessage", 'b'},
                            {"tapToPlaceStriker", 'b'},
                            {"showNotificationsWhilePlaying", 'b'}});
    auto daily = Object({N("Rewards", ArrayOf(Object({{"RewardOrder", 'i'},
                                                      {"DateTicks", 'i'},
                                                      {"Coins", 'i'},
                                                      {"Gems", 'i'},
                                                      {"Activated", 'b'},
                                                      {"Collected", 'b'}})))});
    auto battlePass = Object({{"currentSeason", 's'},
                              {"ownsBattlePass", 'b'},
                              {"seasonPoints", 'i'},
                              {"currentStage", 'i'},
                              {"seasonEnd", 'd'},
                              N("battlePassRewards", ArrayOf(Object({{"RewardLevel", 'i'},
                                                                     {"FirstFreeCollected", 'b'},
                                                                     {"SecondFreeCollected", 'b'},
                                                                     {"FirstPremiumCollected", 'b'},
                                                                     {"SecondPremiumCollected", 'b'}})))});
    auto chests = Object({N("Chests", ArrayOf(Object({{"ChestOrder", 'i'},
                                                      {"ChestState", 'i'},
                                                      {"AdsLeft", 'i'},
                                                      {"OpenTime", 'd'},
                                                      {"League", 's'},
                                                      {"Type", 's'}})))});
    auto mission = Object({{"MissionOrder", 'i'},
                           {"Icon", 's'},
                           {"Aim", 's'},
                           {"Description", 's'},
                           {"Type", 's'},
                           {"Count", 'i'},
                           {"Coins", 'i'},
                           {"Gems", 'i'},
                           {"MP", 'i'},
                           {"CP", 'i'},
                           {"TextParams", 's'},
                           {"CurrentCount", 'i'},
                           {"IsAvailable", 'b'}});
    auto missions = Object({{"ChestLeague", 's'},
                            {"ChestType", 's'},
                            {"MissionPointsAmount", 'i'},
                            {"ExtraMissionPoints", 'i'},
                            {"MissionsReserve", 'i'},
                            {"MissionsReserveUpdateTime", 'd'},
                            {"ReplaceReserve", 'i'},
                            {"ReplaceReserveUpdateTime", 'd'},
                            N("Missions", ArrayOf(mission))});
    try {
        CheckObject(document, "UserSyncData",
                    {N("PlayerData", player), N("Settings", settings), N("DailyReward", daily),
                     N("BattlePassData", battlePass), N("ChestData", chests), N("MissionsData", missions)});
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Held by shared_ptr and copied into the route handlers, so it lives as long as any of them.
// `mutex` guards the rest; the methods below do not lock and expect the caller to hold it.
struct GameServer::State {
    mutable std::mutex mutex;
    std::vector<LoggedRequest> log;
    std::map<std::string, Account> accounts;    // by user id
    std::map<std::string, std::string> tokens;  // token -> user id
    struct Pending {
        Fault fault;
        int times;
        std::chrono::milliseconds delay;
    };
    // By request path, or "*" for any path but the token request; each list is used up from the
    // front.
    std::map<std::string, std::vector<Pending>> faults;
    Json leaderboard = Json::object();
    std::string schemaError;
    std::vector<std::string> issued;
    std::map<std::string, std::string> pictures;
    int nextId = 1;
    std::mt19937 random{std::random_device{}()};

    std::string NewToken() {
        static constexpr char digits[] = "0123456789abcdef";
        std::string token = "tk";
        for (int i = 0; i < 32; ++i) token += digits[random() % 16];
        return token;
    }

    // Takes the next fault for a request, if any. Faults for the exact path go before those for
    // "*", and one call uses up one hit: with times 2 the first call leaves 1 and the second
    // removes the entry. A fault queued with times 0 still hits once, because the count drops
    // before it is tested.
    std::optional<Pending> TakeFault(const std::string& path) {
        for (const std::string& key : {path, std::string("*")}) {
            // Sign-in is spared by the wildcard, so a client can still get a token while the other
            // routes fail; a fault queued for this path by name does apply.
            if (key == "*" && path == "/api/v1/auth") continue;
            auto it = faults.find(key);
            if (it == faults.end() || it->second.empty()) continue;
            Pending pending = it->second.front();
            if (--it->second.front().times <= 0) it->second.erase(it->second.begin());
            return pending;
        }
        return std::nullopt;
    }

    // Finds the account by the token after "Bearer " (7 characters), or gives null when the header
    // is missing, of another scheme or holds an unknown token. The pointer goes into a std::map,
    // whose elements stay in place when others are added, but it is to be used only under the
    // mutex.
    Account* Authorized(const httplib::Request& req) {
        std::string header = req.get_header_value("Authorization");
        if (header.rfind("Bearer ", 0) != 0) return nullptr;
        auto it = tokens.find(header.substr(7));
        if (it == tokens.end()) return nullptr;
        return &accounts[it->second];
    }

    // The record shape shared by the friends list and the search. PlayerState starts at 0, and the
    // friends route overwrites it for friends and inbox entries.
    Json PlayerRecord(const Account& account) const {
        Json record = Json::object();
        record["UserId"] = account.userId;
        record["UniqueName"] = account.uniqueName;
        record["UserName"] = account.userName;
        record["Level"] = 1;
        record["PlayerState"] = 0;
        return record;
    }
};

GameServer::GameServer() : _state(std::make_shared<State>()), _http(std::make_unique<TestHttpServer>()) {
    Install();
}

GameServer::GameServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : _state(std::make_shared<State>()), _http(std::make_unique<TestHttpServer>(certificate, key)) {
    Install();
}

GameServer::~GameServer() {
    Stop();
}

void GameServer::Start() {
    _http->Start();
}

void GameServer::Stop() {
    _http->Stop();
}

std::string GameServer::BaseUrl() const {
    return _http->BaseUrl();
}

int GameServer::Port() const {
    return _http->Port();
}

// Faults for one path queue up: Unauthorized with times 2 and then Delay with times 1 gives two
// 401s and a delayed third request. `path` must equal the request's path without its query.
void GameServer::Inject(const std::string& path, Fault fault, int times, std::chrono::milliseconds delay) {
    std::lock_guard lock(_state->mutex);
    _state->faults[path].push_back({fault, times, delay});
}

// Accounts stay, so a client that signs in again with its user id gets a new token for the same
// data; until then its requests to the other wrapped routes meet 401.
void GameServer::ExpireTokens() {
    std::lock_guard lock(_state->mutex);
    _state->tokens.clear();
}

void GameServer::SetLeaderboard(Json leaderboard) {
    std::lock_guard lock(_state->mutex);
    _state->leaderboard = std::move(leaderboard);
}

// Adds a player without a sign-in, so there is no token yet; signing in with the returned id
// provides one. As the first account, "Ann" becomes id u1 and unique name Ann#u1.
std::string GameServer::AddPlayer(const std::string& userName) {
    std::lock_guard lock(_state->mutex);
    Account account;
    account.userId = "u" + std::to_string(_state->nextId++);
    account.userName = userName;
    account.uniqueName = userName + "#" + account.userId;
    _state->accounts[account.userId] = account;
    return account.userId;
}

// Gives a copy, so the caller can walk it while the server goes on logging. A wrapped request
// still being served shows status 0.
std::vector<GameServer::LoggedRequest> GameServer::Requests() const {
    std::lock_guard lock(_state->mutex);
    return _state->log;
}

std::vector<GameServer::LoggedRequest> GameServer::Requests(const std::string& path) const {
    std::vector<LoggedRequest> result;
    for (auto& request : Requests())
        if (request.path == path) result.push_back(request);
    return result;
}

std::optional<GameServer::Account> GameServer::FindAccount(const std::string& userId) const {
    std::lock_guard lock(_state->mutex);
    auto it = _state->accounts.find(userId);
    if (it == _state->accounts.end()) return std::nullopt;
    return it->second;
}

size_t GameServer::AccountCount() const {
    std::lock_guard lock(_state->mutex);
    return _state->accounts.size();
}

void GameServer::ServePicture(const std::string& name, std::string png) {
    std::lock_guard lock(_state->mutex);
    _state->pictures[name] = std::move(png);
}

void GameServer::RequestFriendship(const std::string& from, const std::string& to) {
    std::lock_guard lock(_state->mutex);
    _state->accounts[to].incoming.push_back(from);
}

// Writes the friendship on both sides, as the friends route reads only the caller's own list. Does
// not ask whether a request was waiting.
void GameServer::AcceptFriendship(const std::string& who, const std::string& from) {
    std::lock_guard lock(_state->mutex);
    auto& me = _state->accounts[who];
    std::erase(me.incoming, from);
    me.friends.push_back(from);
    _state->accounts[from].friends.push_back(who);
}

void GameServer::SendGift(const std::string& from, const std::string& to) {
    std::lock_guard lock(_state->mutex);
    _state->accounts[to].gifts.push_back(from);
}

void GameServer::RequestGift(const std::string& from, const std::string& to) {
    std::lock_guard lock(_state->mutex);
    _state->accounts[to].giftRequests.push_back(from);
}

// Plants the copy that the player's next good sync is answered with, as if another device had
// uploaded it. It is not checked against the schema.
void GameServer::SetState(const std::string& userId, Json state) {
    std::lock_guard lock(_state->mutex);
    _state->accounts[userId].state = std::move(state);
}

std::vector<std::string> GameServer::IssuedTokens() const {
    std::lock_guard lock(_state->mutex);
    return _state->issued;
}

std::string GameServer::LastSchemaError() const {
    std::lock_guard lock(_state->mutex);
    return _state->schemaError;
}

// Runs from both constructors, so the routes are in place before Start. The handlers capture the
// local `state` rather than `this`, which keeps State alive for them.
void GameServer::Install() {
    auto state = _state;
    auto& server = _http->Server();
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, Account*)>;

    // Every route: written down, faults first, then the bearer check (all but the token request).
    auto route = [state](bool needsBearer, Handler handler) {
        return [state, needsBearer, handler](const httplib::Request& req, httplib::Response& res) {
            // Held from the log entry through the handler, so wrapped requests run one at a time
            // except while a delay sleeps.
            std::unique_lock lock(state->mutex);
            LoggedRequest logged{req.method, req.path, {}, req.body, 0, req.target};
            for (const auto& [name, value] : req.headers) logged.headers[name] = value;
            // An index rather than a reference: the log may grow and move its entries while the
            // lock is released for a delay.
            size_t index = state->log.size();
            state->log.push_back(logged);
            auto finish = [&](int status) { state->log[index].status = status; };
            std::chrono::milliseconds late{0};
            if (auto fault = state->TakeFault(req.path)) {
                switch (fault->fault) {
                    // Sleeps without the lock, so other requests proceed. This one then goes on
                    // normally, and its token is checked as things stand after the wait.
                    case Fault::Delay:
                        lock.unlock();
                        std::this_thread::sleep_for(fault->delay);
                        lock.lock();
                        break;
                    // The opposite of Delay: the handler does its work at once and only the answer
                    // waits, so a client that times out may leave an upload already stored.
                    case Fault::LateAnswer:
                        late = fault->delay;
                        break;
                    // This and the cases below return before the bearer check and the handler, so
                    // no account changes.
                    case Fault::Unauthorized:
                        res.status = 401;
                        return finish(401);
                    case Fault::ServerError:
                        res.status = 500;
                        return finish(500);
                    case Fault::Malformed:
                        res.set_content("{\"PlayerData\": [1, 2", "application/json");
                        return finish(200);
                    case Fault::NullBody:
                        res.set_content("null", "application/json");
                        return finish(200);
                    case Fault::EmptyBody:
                        res.set_content("", "application/json");
                        return finish(200);
                    case Fault::Drop:
                        // Promises a body and breaks off: the client sees the connection end early.
                        res.set_content_provider(100, "application/json",
                                                 [](size_t, size_t, httplib::DataSink&) { return false; });
                        return finish(-1);
                }
            }
            Account* account = nullptr;
            if (needsBearer) {
                account = state->Authorized(req);
                if (!account) {
                    res.status = 401;
                    return finish(401);
                }
            }
            handler(req, res, account);
            // httplib leaves the status at -1 until someone sets it and sends 200 in that case, so
            // the log records 200.
            finish(res.status == -1 ? 200 : res.status);
            // httplib sends the response after this function returns, so sleeping here holds it
            // back. The lock goes first so that other requests proceed.
            if (late.count() > 0) {
                lock.unlock();
                std::this_thread::sleep_for(late);
            }
        };
    };

    // Signs in. A known UserId keeps its account; a null, empty or unknown one gets a new account
    // under an id of the server's choosing, not the one sent. Both keys must be present, though
    // UserId may be null.
    server.Post("/api/v1/auth", route(false, [state](const httplib::Request& req, httplib::Response& res, Account*) {
                    Json body = Json::parse(req.body, nullptr, false);
                    if (!body.is_object() || !body.contains("UserId") || !body.contains("DeviceInfo")) {
                        res.status = 400;
                        return;
                    }
                    std::string userId = body["UserId"].is_string() ? body["UserId"].get<std::string>() : "";
                    if (userId.empty() || !state->accounts.count(userId)) {
                        userId = "u" + std::to_string(state->nextId++);
                        state->accounts[userId].userId = userId;
                    }
                    Account& account = state->accounts[userId];
                    account.token = state->NewToken();
                    // Earlier tokens of the user are not removed and go on working until
                    // ExpireTokens.
                    state->tokens[account.token] = userId;
                    state->issued.push_back(account.token);
                    Json answer = {{"UserId", userId}, {"Token", account.token}};
                    res.set_content(answer.dump(2), "application/json");
                }));

    server.Post(SyncPath, route(true, [state](const httplib::Request& req, httplib::Response& res, Account* account) {
                    Json body = Json::parse(req.body, nullptr, false);
                    std::string problem = body.is_discarded() ? "not JSON" : CheckSyncSchema(body);
                    if (!problem.empty()) {
                        state->schemaError = problem;
                        res.status = 400;
                        return;
                    }
                    // An account without one, say u3, becomes playeru3; one from AddPlayer keeps
                    // its own.
                    if (account->uniqueName.empty()) account->uniqueName = "player" + account->userId;
                    // The answer is the copy the server held before this upload (another device's, say); the
                    // upload becomes the copy.
                    Json answer = account->state ? *account->state : body;
                    account->state = body;
                    // Set on the answer alone, since the stored upload keeps the null that the
                    // schema demands.
                    answer["PlayerData"]["profile"]["uniqueName"] = account->uniqueName;
                    res.set_content(answer.dump(2), "application/json");
                }));

    // Pictures, as a picture address serves them: no bearer.
    server.Get(R"(/pictures/(.*))", [state](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(state->mutex);
        state->log.push_back({req.method, req.path, {}, {}, 200});
        auto it = state->pictures.find(req.matches[1]);
        if (it == state->pictures.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "image/png");
    });

    server.Get("/api/v1/leaderboard", route(true, [state](const httplib::Request&, httplib::Response& res, Account*) {
                   res.set_content(state->leaderboard.dump(2), "application/json");
               }));

    // PlayerState tells the entries apart: 3 for a friend, 2 for a friend request, 4 for a gift, 5
    // for a gift request; suggestions keep 0. An id listed twice, as after two gifts from one
    // sender, yields two records.
    server.Get(
        "/api/v1/friends", route(true, [state](const httplib::Request&, httplib::Response& res, Account* me) {
            Json answer = {{"Friends", Json::array()}, {"SuggestedFriends", Json::array()}, {"Inbox", Json::array()}};
            for (const auto& id : me->friends) {
                Json record = state->PlayerRecord(state->accounts[id]);
                record["PlayerState"] = 3;
                answer["Friends"].push_back(record);
            }
            for (const auto& id : me->incoming) {
                Json record = state->PlayerRecord(state->accounts[id]);
                record["PlayerState"] = 2;
                answer["Inbox"].push_back(record);
            }
            for (const auto& id : me->gifts) {
                Json record = state->PlayerRecord(state->accounts[id]);
                record["PlayerState"] = 4;
                answer["Inbox"].push_back(record);
            }
            for (const auto& id : me->giftRequests) {
                Json record = state->PlayerRecord(state->accounts[id]);
                record["PlayerState"] = 5;
                answer["Inbox"].push_back(record);
            }
            // Suggestions: named players who are neither friends nor asked.
            for (const auto& [id, account] : state->accounts) {
                auto known = [&](const std::vector<std::string>& list) {
                    return std::find(list.begin(), list.end(), id) != list.end();
                };
                const bool askedByMe =
                    std::find(account.incoming.begin(), account.incoming.end(), me->userId) != account.incoming.end();
                if (id == me->userId || account.userName == "Player" || known(me->friends) || known(me->incoming) ||
                    askedByMe)
                    continue;
                answer["SuggestedFriends"].push_back(state->PlayerRecord(account));
            }
            res.set_content(answer.dump(2), "application/json");
        }));

    // The friends POSTs: a known other player gives the record back, anyone else null (refused).
    auto friendPost = [state, route](std::function<void(Account&, Account&)> change) {
        return route(true, [state, change](const httplib::Request& req, httplib::Response& res, Account* me) {
            Json body = Json::parse(req.body, nullptr, false);
            std::string friendId = body.is_object() && body.contains("FriendId") && body["FriendId"].is_string()
                                       ? body["FriendId"].get<std::string>()
                                       : "";
            auto it = state->accounts.find(friendId);
            if (it == state->accounts.end() || friendId == me->userId) {
                res.set_content("null", "application/json");
                return;
            }
            change(*me, it->second);
            res.set_content(Json{{"FriendId", friendId}}.dump(2), "application/json");
        });
    };
    auto erase = [](std::vector<std::string>& list, const std::string& id) { std::erase(list, id); };
    // Two crossing requests make a friendship. When u1 adds u2, u1 is put in u2's `incoming`; when
    // u2 then adds u1, the entry is found and removed, and both friend lists gain the other.
    server.Post("/api/v1/addfriend", friendPost([erase](Account& me, Account& other) {
                    if (std::find(me.incoming.begin(), me.incoming.end(), other.userId) != me.incoming.end()) {
                        erase(me.incoming, other.userId);
                        me.friends.push_back(other.userId);
                        other.friends.push_back(me.userId);
                    } else {
                        other.incoming.push_back(me.userId);
                    }
                }));
    // Also serves to decline: a request from the other player goes away even when the two were not
    // friends.
    server.Post("/api/v1/removefriend", friendPost([erase](Account& me, Account& other) {
                    erase(me.friends, other.userId);
                    erase(other.friends, me.userId);
                    erase(me.incoming, other.userId);
                }));
    server.Post("/api/v1/sendgift", friendPost([erase](Account& me, Account& other) {
                    ++other.giftsReceived;
                    other.gifts.push_back(me.userId);
                    erase(me.giftRequests, other.userId);
                }));
    server.Post("/api/v1/requestgift",
                friendPost([](Account& me, Account& other) { other.giftRequests.push_back(me.userId); }));
    server.Post("/api/v1/acceptgift", friendPost([](Account& me, Account& other) {
                    ++me.giftsReceived;
                    // Removes a single entry, where `erase` would drop all from that sender, so
                    // two gifts take two calls.
                    auto it = std::find(me.gifts.begin(), me.gifts.end(), other.userId);
                    if (it != me.gifts.end()) me.gifts.erase(it);
                }));

    // Matches part of either name, with regard to letter case: u1 finds both Ann#u1 and Bob#u10.
    // The caller is left out, friends are not, and an empty text finds nobody.
    server.Get(R"(/api/v1/search/(.*))",
               route(true, [state](const httplib::Request& req, httplib::Response& res, Account* me) {
                   std::string text = req.matches[1];
                   Json answer = {{"Players", Json::array()}};
                   for (const auto& [id, account] : state->accounts) {
                       if (id == me->userId || text.empty()) continue;
                       if (account.userName.find(text) != std::string::npos ||
                           account.uniqueName.find(text) != std::string::npos)
                           answer["Players"].push_back(state->PlayerRecord(account));
                   }
                   res.set_content(answer.dump(2), "application/json");
               }));
}

}  // namespace carrom::testing
