#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "foundation/game/PlayerDto.h"
#include "match/flow/GameSessionData.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {

class IOpponentProfileCreator;
class UserSaveFile;

// Holds the session of the match being set up or played, for the whole application: the menus fill it,
// the match scene plays it and the win scene reads it afterwards.
class SessionDataController final : public eng::Component {
public:
    void SetDefaultLeagueInfo(std::shared_ptr<const LeagueInfo> leagueInfo) {
        _defaultLeagueInfo = std::move(leagueInfo);
    }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetProfileCreatorConfig(std::shared_ptr<IOpponentProfileCreator> creator) {
        _profileCreatorConfig = std::move(creator);
    }

    // The stored session; with none stored (or `forceRecreate`) a default one is made and stored.
    std::shared_ptr<GameSessionData> GetData(bool createOpponent, bool forceRecreate);
    // A session against a known player, stored in place of any other.
    std::shared_ptr<GameSessionData> CreateData(const PlayerDto& opponentDto);

private:
    std::shared_ptr<GameSessionData> CreateDefault(bool createOpponent);

    std::shared_ptr<const LeagueInfo> _defaultLeagueInfo;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IOpponentProfileCreator> _profileCreatorConfig;
    std::shared_ptr<GameSessionData> _data;
};

}  // namespace carrom
