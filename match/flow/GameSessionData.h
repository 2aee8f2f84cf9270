#pragma once
#include <memory>

#include "match/flow/GameStartData.h"
#include "match/gameplay/PlayerData.h"
#include "match/opponent/GameMode.h"
#include "match/rules/PlayerType.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {

// One match from the menus through the match scene to the win scene; the win scene reads the same
// instance after the match.
class GameSessionData {
public:
    carrom::GameMode GameMode = carrom::GameMode::Classic;
    carrom::PlayerData PlayerData;
    carrom::PlayerData OpponentData;
    PlayerType PlayerWinnerType = PlayerType::None;
    carrom::GameStartData GameStartData;
    // The opponent is the built-in one.
    bool LocalMode = true;

    const std::shared_ptr<const carrom::LeagueInfo>& LeagueInfo() const { return _leagueInfo; }
    void SetLeagueInfo(std::shared_ptr<const carrom::LeagueInfo> leagueInfo) { _leagueInfo = std::move(leagueInfo); }
    // Plays that league: stores it and the layout of one of its arrangements, drawn at random. A league
    // without arrangements leaves the layout unset, and the table lays out its own first one.
    void SetupLeague(std::shared_ptr<const carrom::LeagueInfo> leagueInfo);

    // The human side's data for Player, the opponent's for Opponent, none otherwise.
    carrom::PlayerData* GetPlayerData(PlayerType playerType) {
        switch (playerType) {
            case PlayerType::Player:
                return &PlayerData;
            case PlayerType::Opponent:
                return &OpponentData;
            default:
                return nullptr;
        }
    }

private:
    std::shared_ptr<const carrom::LeagueInfo> _leagueInfo;
};

}  // namespace carrom
