/*
 * Binds the configuration's leagues to the league assets by position and finds an asset by its
 * title.
 */
#include "season/leagues/LeagueConfig.h"

#include "engine/log/Log.h"
#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

void LeagueConfig::SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
    const auto& leagues = remoteGlobalConfig.Data().Leagues;
    for (size_t i = 0; i < _leagues.size(); ++i) {
        // With 5 assets and 3 configured leagues, 0 to 2 are bound, then i = 3 warns once and ends
        // the loop.
        if (i >= leagues.size()) {
            eng::EngineLog::Warning("The configuration has " + std::to_string(leagues.size()) + " leagues for " +
                                    std::to_string(_leagues.size()) + " league assets; the others keep their values");
            return;
        }
        // A null asset still uses up its position, so later ones stay aligned.
        if (_leagues[i]) _leagues[i]->Setup(leagues[i]);
    }
}

std::shared_ptr<LeagueInfo> LeagueConfig::GetLeagueInfo(const std::string& title) const {
    for (const auto& league : _leagues)
        if (league && league->Title() == title) return league;
    return nullptr;
}

}  // namespace carrom
