#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;

// Plays clips into a mixer group. `Play` runs the source's own clip (restarting it if it plays); one-shots
// overlap it and each other. A source plays only while it is active and enabled: disabling or destroying
// it stops everything it plays.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Another clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // 0..1, applied at once to the clip and the one-shots playing. A plain property, so fades can drive it.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Taken when `Play` starts the clip.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Null: straight to the output, no group volume applies.
    AudioMixerGroup* Output() const { return _output; }
    void SetOutput(AudioMixerGroup* group);
    // Routes to the mixer's first group of that name; false (and no group) when there is none.
    bool SetOutput(std::string_view groupName);

    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Whether the source's own clip plays; one-shots do not count.
    bool IsPlaying() const;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    int PlayingOneShotCount() const;

    // The mixer channel of the source's own clip, -1 when it does not play.
    int Channel() const;

protected:
    void OnDisabled() override;

private:
    AudioMixer& Mixer();
    bool CanPlay(const char* what);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    AudioMixerGroup* _output = nullptr;
    AudioMixer* _mixer = nullptr;
    uint64_t _voice = 0;
    std::vector<uint64_t> _oneShots;
};

}  // namespace eng
