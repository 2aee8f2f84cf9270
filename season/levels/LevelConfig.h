#pragma once
#include <utility>
#include <vector>

#include "season/levels/LevelInfo.h"

namespace carrom {

class RemoteGlobalConfig;

// The total experience at which each level begins: t[i] starts level i + 1.
class LevelConfig {
public:
    LevelConfig() = default;
    explicit LevelConfig(std::vector<int> levels) : _levels(std::move(levels)) {}

    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig);
    const std::vector<int>& Levels() const { return _levels; }
    // At or above the last threshold: the top level, up to the largest int. Without thresholds, or
    // below the first one, a total is level 1.
    LevelInfo GetLevel(int xpAmount) const;

private:
    std::vector<int> _levels;
};

}  // namespace carrom
