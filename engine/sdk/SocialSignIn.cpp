/*
 * Plays a sign-in provider from a local list of accounts. Requests that answer through a callback
 * are posted by State::Later to the main thread and read the state when they run, not when they
 * were made. Login copies the picked account into `loggedIn`, and token refreshes and profile
 * queries work from that copy until LogOut clears it. A picture query goes on to an HTTP fetch,
 * which then delivers the answer itself.
 */
#include "engine/sdk/SocialSignIn.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/Task.h"

namespace eng {

struct EmulatedSocialSignIn::State {
    explicit State(Engine& engine) : engine(engine) {}
    Engine& engine;
    std::vector<Account> accounts;
    std::string chosen;
    bool cancelNext = false;
    bool failInit = false;
    bool initialized = false;
    std::function<void(bool)> onHideGame;
    std::optional<Account> loggedIn;
    SocialAccessToken token;
    size_t loginScreens = 0;

    // Later, on the main thread, as a provider answers; dropped if the provider has gone.
    void Later(std::function<void(State&)> work) {
        // The weak pointer keeps queued work from prolonging the provider's life. Once locked, the
        // state stays alive until `work` returns, even if a callback destroys the provider.
        std::weak_ptr<State> weak = self;
        engine.MainThread().Post([weak, work = std::move(work)] {
            if (auto state = weak.lock()) work(*state);
        });
    }

    // The pointer leads into `accounts` and is invalidated when AddAccount grows the vector, so it
    // is for immediate use. Null when no account has the id.
    const Account* Find(const std::string& userId) const {
        for (const auto& account : accounts)
            if (account.UserId == userId) return &account;
        return nullptr;
    }

    static std::string NewTokenText() {
        static constexpr char digits[] = "0123456789abcdef";
        std::random_device device;
        std::string text;
        // Forty hex digits of 4 bits each make 160 random bits.
        for (int i = 0; i < 40; ++i) text += digits[device() % 16];
        return text;
    }

    std::weak_ptr<State> self;
};

namespace {

bool IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The address and callback are taken by value so that the coroutine owns them across the wait;
// `http` is a reference and must outlive the fetch.
Task<> FetchPictureAsync(HttpClient& http, std::string url, std::function<void(const SocialGraphResult&)> callback) {
    SocialGraphResult result;
    try {
        Task<HttpResponse> get = http.GetAsync(url);
        HttpResponse response = co_await std::move(get);
        // Checked once the body has arrived. Exactly 4194304 bytes still pass.
        if (response.body.size() > EmulatedSocialSignIn::MaxPictureBytes) {
            result.Error = "The picture is too large";
        } else if (response.body.empty()) {
            result.Error = "The picture is empty";
        } else {
            result.Picture = std::move(response.body);
        }
    } catch (const HttpError& e) {
        result.Error = e.what();
    }
    callback(result);
}

}  // namespace

EmulatedSocialSignIn::EmulatedSocialSignIn(Engine& engine) : _state(std::make_shared<State>(engine)) {
    // Later needs a weak pointer to the state, which can only be set once the shared_ptr exists.
    _state->self = _state;
}

// Releases the provider's hold on the state, after which work still queued by Later finds nothing
// to lock and its callbacks are not called.
EmulatedSocialSignIn::~EmulatedSocialSignIn() = default;

void EmulatedSocialSignIn::AddAccount(Account account) {
    _state->accounts.push_back(std::move(account));
}

void EmulatedSocialSignIn::ChooseAccount(std::string userId) {
    _state->chosen = std::move(userId);
}

void EmulatedSocialSignIn::CancelNextLogin() {
    _state->cancelNext = true;
}

void EmulatedSocialSignIn::FailInit() {
    // Stays set, unlike cancelNext, so later Init calls fail as well.
    _state->failInit = true;
}

size_t EmulatedSocialSignIn::LoginScreensShown() const {
    return _state->loginScreens;
}

bool EmulatedSocialSignIn::IsInitialized() const {
    return _state->initialized;
}

void EmulatedSocialSignIn::Init(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    // An empty function leaves an earlier handler in place.
    if (onHideGame) _state->onHideGame = std::move(onHideGame);
    _state->Later([onInitialized = std::move(onInitialized)](State& state) {
        if (!state.failInit) state.initialized = true;
        // Called after a failed start too, so the caller has to ask IsInitialized for the outcome.
        if (onInitialized) onInitialized();
    });
}

void EmulatedSocialSignIn::ActivateApp() {}

bool EmulatedSocialSignIn::IsLoggedIn() const {
    return _state->loggedIn.has_value();
}

void EmulatedSocialSignIn::RefreshCurrentAccessToken(std::function<void(const SocialAccessToken&)> callback) {
    _state->Later([callback = std::move(callback)](State& state) {
        // With nobody logged in by the time this runs, the callback is not called at all.
        if (!state.loggedIn) return;
        state.token.TokenString = State::NewTokenText();
        if (callback) callback(state.token);
    });
}

void EmulatedSocialSignIn::LogInWithReadPermissions(std::vector<std::string> /*permissions*/,
                                                    std::function<void(const SocialLoginResult&)> callback) {
    ++_state->loginScreens;
    // The game hears that it is covered within this call; the login's outcome follows in the
    // posted work.
    if (_state->onHideGame) _state->onHideGame(false);
    _state->Later([callback = std::move(callback)](State& state) {
        SocialLoginResult result;
        // With no choice made the first account is used. A chosen id that matches no account gives
        // null, which ends as a cancelled login.
        const Account* account = state.chosen.empty() ? (state.accounts.empty() ? nullptr : &state.accounts.front())
                                                      : state.Find(state.chosen);
        // The exchange comes first so that the cancel flag is used up even when there is no
        // account. A cancelled login leaves an earlier one in force.
        if (std::exchange(state.cancelNext, false) || !account) {
            result.Cancelled = true;
        } else {
            state.loggedIn = *account;
            state.token = {account->UserId, State::NewTokenText()};
            result.AccessToken = state.token;
        }
        // The game is shown again before it receives the result.
        if (state.onHideGame) state.onHideGame(true);
        if (callback) callback(result);
    });
}

// The queries of a provider's profile: one for the picture, one with the first name.
void EmulatedSocialSignIn::GraphRequest(std::string query, std::function<void(const SocialGraphResult&)> callback) {
    _state->Later([query = std::move(query), callback = std::move(callback)](State& state) {
        SocialGraphResult result;
        if (!state.loggedIn) {
            // Login is tested when the work runs, so a LogOut made after the request still leads
            // to this error.
            result.Error = "No user is logged in";
        } else if (query.find("picture") != std::string::npos) {
            const std::string& url = state.loggedIn->PictureUrl;
            if (url.empty()) {
                result.Error = "The user has no picture";
            } else if (!IsWebAddress(url)) {
                result.Error = "The picture's address is not a web address";
            } else {
                Forget(FetchPictureAsync(state.engine.Service<HttpClient>(), url, callback));
                // The fetch reports through the callback itself; going on would answer a second
                // time with an empty result.
                return;
            }
        } else if (query.find("first_name") != std::string::npos) {
            result.Entries["first_name"] = state.loggedIn->FirstName;
        } else {
            result.Error = "Unknown query";
        }
        if (callback) callback(result);
    });
}

// Takes effect at once, but a login already queued still completes afterwards. The accounts and
// the chosen id are kept.
void EmulatedSocialSignIn::LogOut() {
    _state->loggedIn.reset();
    _state->token = {};
}

}  // namespace eng
