/*
 * Copies the lucky-shot section of the configuration record into its own members, so what it hands
 * out changes only when SetupConfig runs again.
 */
#include "foundation/game/LuckyShotConfig.h"

#include "foundation/game/RemoteGlobalConfig.h"

namespace carrom {

void LuckyShotConfig::SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
    const LuckyShot& luckyShot = remoteGlobalConfig.Data().LuckyShot;
    _freeRewards = luckyShot.Free;
    _goldenRewards = luckyShot.Golden;
    _goldenShotsProductId = luckyShot.GoldenShotsProductId;
    _goldenShotsCount = luckyShot.GoldenShotsCount;
}

}  // namespace carrom
