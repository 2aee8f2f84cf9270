#pragma once
#include <functional>
#include <utility>

namespace carrom {

// Asks the scene's login button owner for a social login; the callback (may be empty) runs once the
// login went through.
struct FacebookLoginMessage {
    explicit FacebookLoginMessage(std::function<void()> loginCallback = {}) : LoginCallback(std::move(loginCallback)) {}
    std::function<void()> LoginCallback;
};

}  // namespace carrom
