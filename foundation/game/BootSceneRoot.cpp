/*
 * Plays the jingle once, if one was set, and ends without waiting.
 */
#include "foundation/game/BootSceneRoot.h"

#include "framework/sound/SoundManager.h"

namespace carrom {

eng::Task<> BootSceneRoot::StartAsync() {
    if (_jingle) SoundManager::Play(*_jingle, 1);
    co_return;
}

}  // namespace carrom
