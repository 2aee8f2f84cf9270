#include "season/levels/LevelConfig.h"

#include <limits>

#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

void LevelConfig::SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
    _levels = remoteGlobalConfig.Data().Levels.ExpToLevel;
}

LevelInfo LevelConfig::GetLevel(int xpAmount) const {
    constexpr int top = std::numeric_limits<int>::max();
    if (_levels.empty()) return LevelInfo{1, 0, top, xpAmount};
    // Below the first threshold is still the first level, never the top one; its bar starts at the
    // total so that it never reads negative.
    if (xpAmount < _levels.front()) return LevelInfo{1, xpAmount, _levels.size() > 1 ? _levels[1] : top, xpAmount};
    for (size_t i = 0; i + 1 < _levels.size(); ++i)
        if (_levels[i] <= xpAmount && xpAmount < _levels[i + 1])
            return LevelInfo{static_cast<int>(i) + 1, _levels[i], _levels[i + 1], xpAmount};
    return LevelInfo{static_cast<int>(_levels.size()), _levels.back(), top, xpAmount};
}

}  // namespace carrom
