/*
 * Starts the slide sound when a piece's squared speed rises above the threshold and stops it when
 * it falls back, keeping a set of piece ids so that only changes act.
 */
#include "match/table/VelocitySoundController.h"

#include "framework/sound/SoundManager.h"
#include "match/table/PuckPhysicsData.h"

namespace carrom {

void VelocitySoundController::ManualUpdate(const PuckPhysicsData& puckPhysicsData) {
    // The threshold is a squared speed: 0.1 stands for a speed of about 0.32. A piece exactly at
    // it counts as slow.
    if (puckPhysicsData.sqrVelocity > _minSqrVelocity) {
        if (!_activeAudioSet.insert(puckPhysicsData.id.str()).second) return;
        if (_slideAudioModel) SoundManager::Play(*_slideAudioModel, 1);
    } else if (_activeAudioSet.erase(puckPhysicsData.id.str()) > 0) {
        if (_slideAudioModel) SoundManager::Stop(*_slideAudioModel);
    }
}

}  // namespace carrom
