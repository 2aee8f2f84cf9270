/*
 * Makes the match session on first request and hands out that shared instance until a forced
 * request or a known opponent replaces it.
 */
#include "match/flow/SessionDataController.h"

#include "foundation/game/UserSaveFile.h"
#include "match/flow/IOpponentProfileCreator.h"

namespace carrom {

std::shared_ptr<GameSessionData> SessionDataController::GetData(bool createOpponent, bool forceRecreate) {
    if (forceRecreate) _data.reset();
    // createOpponent counts only when a session is made here; a stored one without an opponent
    // stays as it is.
    if (!_data) _data = CreateDefault(createOpponent);
    return _data;
}

std::shared_ptr<GameSessionData> SessionDataController::CreateData(const PlayerDto& opponentDto) {
    auto data = CreateDefault(false);
    if (_profileCreatorConfig) data->OpponentData.profile = _profileCreatorConfig->CreateOpponentProfile(opponentDto);
    // Replaces only the stored pointer; holders of the previous session keep that object.
    _data = data;
    return _data;
}

std::shared_ptr<GameSessionData> SessionDataController::CreateDefault(bool createOpponent) {
    auto data = std::make_shared<GameSessionData>();
    data->SetupLeague(_defaultLeagueInfo);
    // The aliasing pointer shares ownership of the whole save file, so the profile stays valid
    // while the session holds it.
    if (_userSaveFile) {
        // The player's own saved profile, not a copy: what the match shows is what the save holds.
        data->PlayerData.profile = std::shared_ptr<ProfileData>(_userSaveFile, &_userSaveFile->Profile());
    }
    if (createOpponent && _profileCreatorConfig)
        data->OpponentData.profile =
            _profileCreatorConfig->CreateOpponentProfile(*data->PlayerData.profile, _defaultLeagueInfo.get(), nullptr);
    return data;
}

}  // namespace carrom
