/*
 * Starts sounds with PlayOneShot, which leaves the source's own clip alone; a model without a clip
 * is skipped.
 */
#include "framework/sound/PlayOneShotChannel.h"

namespace carrom {

void PlayOneShotChannel::Play(const AudioModel& audioModel, float volume) {
    if (!_audioSource || !audioModel.Clip()) return;
    NextPlayNumber();
    _audioSource->PlayOneShot(audioModel.Clip(), audioModel.Volume() * volume);
}

}  // namespace carrom
