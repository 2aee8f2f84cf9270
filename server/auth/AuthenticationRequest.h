#pragma once
#include <string>

#include "server/auth/DeviceInfoProvider.h"

namespace carrom {

// The token request: the current profile's server id ("" for a new account), the app version and the
// device.
struct AuthenticationRequest {
    std::string UserId;
    std::string AppVersion;
    carrom::DeviceInfo DeviceInfo;

    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("AppVersion", AppVersion);
        v("DeviceInfo", DeviceInfo);
    }
};

struct AuthenticationResponse {
    std::string UserId;
    std::string Token;

    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("Token", Token);
    }
};

enum class AuthenticationState { SignedOut = 0, SigningIn = 1, Authorized = 2, Refreshing = 3, Expired = 4 };

const char* AuthenticationStateName(AuthenticationState state);

}  // namespace carrom
