/*
 * Keeps a group's volume in decibels and multiplies gains up the parent chain, so a silent parent
 * silences its children.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace eng {

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    _volumeDecibels = decibels;
    _mixer.RefreshAll();
}

float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) gain *= AudioMixer::DecibelsToGain(g->_volumeDecibels);
    return gain;
}

}  // namespace eng
