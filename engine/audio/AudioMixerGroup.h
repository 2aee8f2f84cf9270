#pragma once
#include <string>

namespace eng {

class AudioMixer;

// A bus of the mixer. Its own volume (in decibels) multiplies with every parent's on the way out. Groups
// belong to their mixer and live as long as it does.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(mixer), _name(std::move(name)), _parent(parent) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    AudioMixer& Mixer() const { return _mixer; }

    float VolumeDecibels() const { return _volumeDecibels; }
    // Re-applies the volume of every channel that plays through this group.
    void SetVolumeDecibels(float decibels);
    // The linear gain of this group and all its parents together.
    float Gain() const;

private:
    AudioMixer& _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDecibels = 0;
};

}  // namespace eng
