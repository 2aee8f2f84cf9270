#pragma once
#include <string>
#include <utility>

#include "engine/sdk/SocialAccessToken.h"
#include "foundation/save/local/UserFile.h"
#include "server/auth/AuthenticationData.h"

namespace carrom {

// The sign-in's save, "AuthenticationData": the local profiles with their tokens, enciphered like every
// user file. The authentication service is its only writer.
class AuthenticationSaveFile final : public UserFile<AuthenticationData> {
public:
    explicit AuthenticationSaveFile(AuthenticationData data = {}, std::string fileName = {})
        : UserFile<AuthenticationData>(std::move(data), std::move(fileName)) {}

    const std::string& CurrentPlayerId() const { return Data().CurrnetPlayerId; }
    void SetCurrentPlayerId(std::string id) { Data().CurrnetPlayerId = std::move(id); }

    // The profile whose id is current, or null. Profiles without an account all have the empty id; of
    // those the newest counts, so that a profile just started is the current one and never an older
    // empty one.
    PlayerInfo* CurrentPlayer();
    const PlayerInfo* CurrentPlayer() const;
    // Null without a current profile.
    const std::string* CurrentPlayerToken() const;
    const std::string* CurrentPlayerProviderToken() const;

    // The current profile takes the three values (a new one is added when there is none), and its id
    // becomes current. Saves.
    void ChangeCredentials(std::string id, std::string token, std::string providerToken);
    // Appends an empty profile; the caller saves.
    void AddNewPlayer();
    // The current profile's social token becomes that of its first identity of the provider. Saves.
    void SetCurrentPlayerProviderToken(const std::string& provider);
    // Links a social identity to the current profile. Saves.
    void AddCurrentPlayerIdentity(const eng::SocialAccessToken& accessToken);
    // The first profile holding an identity of that provider user id, or null.
    const PlayerInfo* HasProviderIdentity(const std::string& userId) const;
    bool CurrentPlayerHasProviderIdentity(const std::string& providerKey) const;
};

}  // namespace carrom
