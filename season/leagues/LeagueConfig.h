#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "season/leagues/LeagueInfo.h"

namespace carrom {

class RemoteGlobalConfig;

// The league assets in league order.
class LeagueConfig {
public:
    LeagueConfig() = default;
    explicit LeagueConfig(std::vector<std::shared_ptr<LeagueInfo>> leagues) : _leagues(std::move(leagues)) {}

    const std::vector<std::shared_ptr<LeagueInfo>>& Leagues() const { return _leagues; }
    // The i-th league asset takes the configuration's i-th league. Assets beyond the configuration's
    // list keep what they had, with a warning: a short document must not end the start-up.
    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig);
    // The first league whose bound title is exactly `title`, or null.
    std::shared_ptr<LeagueInfo> GetLeagueInfo(const std::string& title) const;

private:
    std::vector<std::shared_ptr<LeagueInfo>> _leagues;
};

}  // namespace carrom
