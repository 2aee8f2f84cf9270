#pragma once
#include <string>

namespace eng {

// What a social sign-in gives: the user's id at the provider and the access token's text. The token is
// a secret: it is never logged.
struct SocialAccessToken {
    std::string UserId;
    std::string TokenString;
};

}  // namespace eng
