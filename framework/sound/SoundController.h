#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/AudioChannelBase.h"
#include "framework/sound/ISoundController.h"

namespace eng {
class AudioMixer;
}

namespace carrom {

// The application's sound controller, a component of the project context: it owns the mixer's three
// volume parameters and the list of channels, one per mixer group, and sends each sound to the first
// channel that serves the sound's group.
class SoundController final : public eng::Component, public ISoundController {
public:
    static constexpr float DefaultFadeDuration = 0.2f;

    // Values the scene sets up. Without a mixer the engine's own is used.
    void SetMixer(eng::AudioMixer* mixer) { _masterMixer = mixer; }
    void AddChannel(AudioChannelBase& channel) { _channels.emplace_back(channel); }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetVolumeParameters(std::string master, std::string mainChannel, std::string musicChannel);

    void Play(const AudioModel& audioModel, float volume) override;
    void Stop(const AudioModel& audioModel) override;
    // Fades the main channel out over the fade duration, then stops every stoppable channel and puts the
    // main channel back to full volume. It returns at once; the steps run in the frame loop. Sounds that
    // start during the fade are not stopped.
    void StopAll() override;
    void Mute() override;
    void Unmute() override;
    void MuteMusic() override;
    void UnmuteMusic() override;

    // The first channel serving the group of that name, or null.
    AudioChannelBase* GetAudioChannel(const std::string& output) const;

private:
    float Volume();
    void SetVolume(float value);
    eng::AudioMixer& Mixer();

    eng::AudioMixer* _masterMixer = nullptr;
    std::vector<eng::Ref<AudioChannelBase>> _channels;
    float _fadeDuration = DefaultFadeDuration;
    std::string _masterVolumeParam = "VolumeMaster";
    std::string _mainChannelVolumeParam = "VolumeMainChannel";
    std::string _musicChannelVolumeParam = "VolumeMusicChannel";
    eng::Sequence _stopAll;
};

}  // namespace carrom
