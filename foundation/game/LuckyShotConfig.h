#pragma once
#include <string>
#include <vector>

namespace carrom {

class RemoteGlobalConfig;

// The lucky-shot game's reward tables and the product that sells golden shots, as the configuration
// last applied gives them.
class LuckyShotConfig {
public:
    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig);

    const std::vector<int>& FreeRewards() const { return _freeRewards; }
    const std::vector<int>& GoldenRewards() const { return _goldenRewards; }
    const std::string& GoldenShotsProductId() const { return _goldenShotsProductId; }
    int GoldenShotsCount() const { return _goldenShotsCount; }

private:
    std::vector<int> _freeRewards;
    std::vector<int> _goldenRewards;
    std::string _goldenShotsProductId;
    int _goldenShotsCount = 0;
};

}  // namespace carrom
