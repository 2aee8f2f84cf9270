#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/SocialAccessToken.h"

namespace eng {

class Engine;

struct SocialLoginResult {
    bool Cancelled = false;
    std::string Error;
    SocialAccessToken AccessToken;
};

// The answer of a profile query: an error text (empty on success), the picture's encoded bytes when the
// query asks for one, and the answer's entries.
struct SocialGraphResult {
    std::string Error;
    std::string Picture;
    std::map<std::string, std::string> Entries;
};

// A social sign-in provider as the game uses it. Every callback comes on the main thread, in a later
// frame than the call.
class ISocialSignIn {
public:
    virtual ~ISocialSignIn() = default;

    virtual bool IsInitialized() const = 0;
    // `onHideGame` hears false while the provider's own screens cover the game, true when it shows again.
    virtual void Init(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void RefreshCurrentAccessToken(std::function<void(const SocialAccessToken&)> callback) = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const SocialLoginResult&)> callback) = 0;
    virtual void GraphRequest(std::string query, std::function<void(const SocialGraphResult&)> callback) = 0;
    virtual void LogOut() = 0;
};

// The provider on a desktop: a few local accounts stand in for the provider's users, and the login
// screen is a choice made beforehand (by a person's settings or a test). A picture is fetched from the
// account's web address like a provider's picture would be: only http and https, and not beyond a size
// limit. Access tokens are fresh random texts for each login and refresh.
class EmulatedSocialSignIn final : public ISocialSignIn {
public:
    struct Account {
        std::string UserId;
        std::string FirstName;
        std::string PictureUrl;  // empty: the account has no picture
    };
    static constexpr size_t MaxPictureBytes = 4 * 1024 * 1024;

    explicit EmulatedSocialSignIn(Engine& engine);
    ~EmulatedSocialSignIn() override;

    // The next logins pick this account; with none chosen, the first account.
    void AddAccount(Account account);
    void ChooseAccount(std::string userId);
    // The next login is cancelled by the player.
    void CancelNextLogin();
    // Init fails (the provider is not reachable).
    void FailInit();
    size_t LoginScreensShown() const;

    bool IsInitialized() const override;
    void Init(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHideGame) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override;
    void RefreshCurrentAccessToken(std::function<void(const SocialAccessToken&)> callback) override;
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const SocialLoginResult&)> callback) override;
    void GraphRequest(std::string query, std::function<void(const SocialGraphResult&)> callback) override;
    void LogOut() override;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace eng
