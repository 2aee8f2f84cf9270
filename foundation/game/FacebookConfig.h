#pragma once
#include <string>
#include <vector>

#include "foundation/game/CurrencyData.h"

namespace carrom {

// Social sign-in: the permissions asked for, the reward of the first sign-in and the profile
// queries.
struct FacebookConfig {
    std::vector<std::string> Permissions;
    CurrencyData LoginReward;
    std::string AvatarQuery;
    std::string NameQuery;

    template <class V>
    void Fields(V& v) {
        v("Permissions", Permissions);
        v("LoginReward", LoginReward);
        v("AvatarQuery", AvatarQuery);
        v("NameQuery", NameQuery);
    }
};

}  // namespace carrom
