/*
 * Hands the music to SoundManager once, at the model's own volume.
 */
#include "framework/sound/SceneMusic.h"

#include "framework/sound/SoundManager.h"

namespace carrom {

void SceneMusic::OnCreated() {
    if (_music) SoundManager::Play(*_music, 1);
}

}  // namespace carrom
