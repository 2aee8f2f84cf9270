/*
 * Picks a league's table picture at random and looks up its puck arrangements by key.
 */
#include "season/leagues/LeagueInfo.h"

#include "engine/core/Random.h"

namespace carrom {

std::shared_ptr<eng::Sprite> LeagueInfo::GetTableSprite(GameMode) const {
    if (_tableSprites.empty()) return nullptr;
    // The empty list is ruled out above because Range(0, 0) would leave no valid index to draw.
    const int index = eng::Random::Current().Range(0, static_cast<int>(_tableSprites.size()));
    return _tableSprites[static_cast<size_t>(index)].sprite;
}

const eng::Template* LeagueInfo::GetArrangement(const std::string& id) const {
    for (const eng::Template* arrangement : _pucksArrangement)
        if (arrangement && arrangement->Key() == id) return arrangement;
    return nullptr;
}

}  // namespace carrom
