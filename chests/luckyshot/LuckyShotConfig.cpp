/*
 * Copies the remote lucky-shot settings into the reward tables and the golden-shot product, and
 * picks the board for a shot number.
 */
#include "chests/luckyshot/LuckyShotConfig.h"

#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

void LuckyShotConfig::SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
    const LuckyShot& luckyShot = remoteGlobalConfig.Data().LuckyShot;
    _freeRewards = luckyShot.Free;
    _goldenRewards = luckyShot.Golden;
    _rewardConfig.Setup(luckyShot.Free);
    _rewardPremiumConfig.Setup(luckyShot.Golden);
    _goldenShotProduct.Setup(luckyShot.GoldenShotsProductId, luckyShot.GoldenShotsCount);
}

std::string LuckyShotConfig::GetArrangement(int index) const {
    if (_arrangements.empty()) return {};
    auto count = static_cast<int>(_arrangements.size());
    // The second modulo brings a negative index into range: with 3 boards, 7 gives 1 and -1 gives
    // 2.
    return _arrangements[((index % count) + count) % count];
}

}  // namespace carrom
