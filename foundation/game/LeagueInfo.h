#pragma once
#include <string>
#include <utility>

#include "foundation/game/League.h"

namespace carrom {

// One league: its look and sound come with the league assets; its numbers are the configuration's
// league of the same position, bound each time the configuration is applied.
class LeagueInfo {
public:
    LeagueInfo() = default;
    explicit LeagueInfo(League league) : _league(std::move(league)) {}

    void Bind(const League& league) { _league = league; }
    const League& Data() const { return _league; }
    const std::string& Title() const { return _league.Title; }
    int CoinsWin() const { return _league.Prize; }
    int GetXp(bool isWin) const { return isWin ? _league.WinExp : _league.LooseExp; }

private:
    League _league;
};

}  // namespace carrom
