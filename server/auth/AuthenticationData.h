#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/SocialAccessToken.h"

namespace carrom {

// A social identity linked to a local profile.
struct Identity {
    std::string TypeId;
    std::string UserId;
    std::string Token;

    Identity() = default;
    Identity(std::string typeId, const eng::SocialAccessToken& accessToken)
        : TypeId(std::move(typeId)), UserId(accessToken.UserId), Token(accessToken.TokenString) {}

    template <class V>
    void Fields(V& v) {
        v("TypeId", TypeId);
        v("UserId", UserId);
        v("Token", Token);
    }
};

// One local player profile: its server id ("" before it has an account), the last bearer token, the
// social token copied from its identity ("" for none) and its linked identities.
struct PlayerInfo {
    std::string Id;
    std::string Token;
    std::string ProviderToken;
    std::vector<Identity> Identities;

    PlayerInfo() = default;
    PlayerInfo(std::string playerId, std::string token) : Id(std::move(playerId)), Token(std::move(token)) {}

    void SetCredentials(std::string id, std::string token, std::string providerToken) {
        Id = std::move(id);
        Token = std::move(token);
        ProviderToken = std::move(providerToken);
    }

    // A second identity of a provider refreshes the first one's token and is kept as well.
    void AddIdentity(Identity identity) {
        for (auto& existing : Identities) {
            if (existing.TypeId == identity.TypeId) {
                existing.Token = identity.Token;
                break;
            }
        }
        Identities.push_back(std::move(identity));
    }

    bool HasIdentityOfType(const std::string& typeId) const {
        for (const auto& identity : Identities)
            if (identity.TypeId == typeId) return true;
        return false;
    }

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Token", Token);
        v("ProviderToken", ProviderToken);
        v("Identities", Identities);
    }
};

// The local profiles and which one is current. The member's spelling is the file's.
struct AuthenticationData {
    std::string CurrnetPlayerId;
    std::vector<PlayerInfo> Players{PlayerInfo()};

    template <class V>
    void Fields(V& v) {
        v("CurrnetPlayerId", CurrnetPlayerId);
        v("Players", Players);
    }
};

}  // namespace carrom
