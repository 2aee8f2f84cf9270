#pragma once
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/sound/AudioChannelBase.h"

namespace carrom {

// One music at a time on one source, changed with a fade out and a fade in. The source's own loop
// setting applies, not the model's.
class MusicChannel final : public AudioChannelBase {
public:
    static constexpr float DefaultFadeVolumeDuration = 0.2f;

    void SetAudioSource(eng::AudioSource* source) { _audioSource = source; }
    eng::AudioSource* AudioSource() const { return _audioSource.Get(); }
    void SetFadeVolumeDuration(float seconds) { _fadeVolumeDuration = seconds; }

    // Fades out what plays, then starts the new clip at volume 0 and fades it in. A change that comes
    // while an earlier one is still fading takes over from where the volume stands.
    void Play(const AudioModel& audioModel, float volume) override;
    // A fade of the source to `volume`.
    eng::Tween FadeTween(float volume);

protected:
    // Whatever the model: the channel plays one music.
    void OnStop(const AudioModel& audioModel) override;
    void OnStopAll() override;

private:
    void AppendStop(eng::Sequence& sequence);
    void StopAudio();

    eng::Ref<eng::AudioSource> _audioSource;
    float _fadeVolumeDuration = DefaultFadeVolumeDuration;
    eng::Sequence _sequence;  // the change or stop under way
    uint64_t _musicNumber = 0;
};

}  // namespace carrom
