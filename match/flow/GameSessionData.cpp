/*
 * Stores a match's league and turns one of its arrangements into the starting layout.
 */
#include "match/flow/GameSessionData.h"

#include "framework/extras/ListExtension.h"
#include "match/table/ArrangementJson.h"

namespace carrom {

void GameSessionData::SetupLeague(std::shared_ptr<const carrom::LeagueInfo> leagueInfo) {
    _leagueInfo = std::move(leagueInfo);
    // A null league still replaces the stored one, while any earlier layout stays.
    if (!_leagueInfo) return;
    if (const eng::Template* arrangement = ListExtension::GetRandom(_leagueInfo->PucksArrangement()))
        GameStartData.arrangementData = ArrangementJson::GetArrangementData(*arrangement);
}

}  // namespace carrom
