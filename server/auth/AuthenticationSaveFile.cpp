/*
 * Finds and changes the local profiles in the sign-in save. Most methods start from CurrentPlayer,
 * which matches the stored current id against the list, and the changing ones then write the file,
 * except AddNewPlayer.
 */
#include "server/auth/AuthenticationSaveFile.h"

#include "server/auth/ProviderKeys.h"

namespace carrom {

const PlayerInfo* AuthenticationSaveFile::CurrentPlayer() const {
    const auto& data = Data();
    const PlayerInfo* found = nullptr;
    // A real id stops at its first match, while the empty id runs on to the last. With ids "",
    // "7", "", the current id "" gives the third profile and "7" the second.
    for (const auto& player : data.Players) {
        if (player.Id != data.CurrnetPlayerId) continue;
        found = &player;
        if (!data.CurrnetPlayerId.empty()) break;
    }
    return found;
}

PlayerInfo* AuthenticationSaveFile::CurrentPlayer() {
    return const_cast<PlayerInfo*>(static_cast<const AuthenticationSaveFile*>(this)->CurrentPlayer());
}

// The pointer leads into the profile list, so it must not be kept across a call that adds a
// profile.
const std::string* AuthenticationSaveFile::CurrentPlayerToken() const {
    const PlayerInfo* player = CurrentPlayer();
    return player ? &player->Token : nullptr;
}

const std::string* AuthenticationSaveFile::CurrentPlayerProviderToken() const {
    const PlayerInfo* player = CurrentPlayer();
    return player ? &player->ProviderToken : nullptr;
}

// The profile is looked up under the old id, so the current id may change only afterwards. That is
// also why the id is copied first and moved last.
void AuthenticationSaveFile::ChangeCredentials(std::string id, std::string token, std::string providerToken) {
    if (PlayerInfo* player = CurrentPlayer())
        player->SetCredentials(id, std::move(token), std::move(providerToken));
    else
        Data().Players.emplace_back(id, std::move(token));
    Data().CurrnetPlayerId = std::move(id);
    Save();
}

void AuthenticationSaveFile::AddNewPlayer() {
    Data().Players.emplace_back();
}

// Without a matching identity the old social token stays, and the file is saved all the same.
void AuthenticationSaveFile::SetCurrentPlayerProviderToken(const std::string& provider) {
    if (PlayerInfo* player = CurrentPlayer()) {
        for (const auto& identity : player->Identities) {
            if (identity.TypeId == provider) {
                player->ProviderToken = identity.Token;
                break;
            }
        }
    }
    Save();
}

void AuthenticationSaveFile::AddCurrentPlayerIdentity(const eng::SocialAccessToken& accessToken) {
    if (PlayerInfo* player = CurrentPlayer()) player->AddIdentity(Identity(ProviderKeys::Facebook, accessToken));
    Save();
}

// Searches all profiles, not just the current one.
const PlayerInfo* AuthenticationSaveFile::HasProviderIdentity(const std::string& userId) const {
    for (const auto& player : Data().Players)
        for (const auto& identity : player.Identities)
            if (identity.UserId == userId) return &player;
    return nullptr;
}

bool AuthenticationSaveFile::CurrentPlayerHasProviderIdentity(const std::string& providerKey) const {
    const PlayerInfo* player = CurrentPlayer();
    return player && player->HasIdentityOfType(providerKey);
}

}  // namespace carrom
