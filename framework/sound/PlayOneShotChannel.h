#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/sound/AudioChannelBase.h"

namespace carrom {

// Fire-and-forget sounds on one source: they overlap whatever plays and always play to their end.
class PlayOneShotChannel final : public AudioChannelBase {
public:
    void SetAudioSource(eng::AudioSource* source) { _audioSource = source; }

    void Play(const AudioModel& audioModel, float volume) override;

protected:
    void OnStop(const AudioModel&) override {}
    void OnStopAll() override {}

private:
    eng::Ref<eng::AudioSource> _audioSource;
};

}  // namespace carrom
