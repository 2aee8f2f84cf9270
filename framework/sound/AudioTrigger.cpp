/*
 * Passes the object's enabling and disabling on to SoundManager; without a model neither does
 * anything.
 */
#include "framework/sound/AudioTrigger.h"

#include "framework/sound/SoundManager.h"

namespace carrom {

void AudioTrigger::OnEnabled() {
    if (_audioModel) SoundManager::Play(*_audioModel, 1);
}

void AudioTrigger::OnDisabled() {
    if (_stopOnDisable && _audioModel) SoundManager::Stop(*_audioModel);
}

}  // namespace carrom
