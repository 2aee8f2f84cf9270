/*
 * Builds a music change as one tween sequence on a single source: fade out, swap the clip, fade
 * in. Play, OnStop and a StopAll that covers the music each kill the sequence under way first, so
 * the latest request decides what the source does. The play number taken in Play tells OnStopAll
 * whether the music is older than its mark.
 */
#include "framework/sound/MusicChannel.h"

#include "engine/audio/AudioTweens.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace carrom {

void MusicChannel::Play(const AudioModel& audioModel, float volume) {
    if (!_audioSource) return;
    // Two changes running at once would fight over the volume, and the older one could start its clip
    // after the newer one.
    _sequence.Kill();
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    if (_audioSource->IsPlaying()) AppendStop(sequence);
    // This step runs later, so it holds its own pointer to the clip; the model may be gone by
    // then.
    sequence.AppendCallback([source = _audioSource, clip = audioModel.Clip()] {
        if (!source) return;
        source->SetClip(clip);
        source->SetVolume(0);
        source->Play();
    });
    sequence.Append(eng::AudioTweens::FadeVolume(*_audioSource, audioModel.Volume() * volume, _fadeVolumeDuration));
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    _sequence = sequence;
    _musicNumber = NextPlayNumber();
}

eng::Tween MusicChannel::FadeTween(float volume) {
    if (!_audioSource) return {};
    return eng::AudioTweens::FadeVolume(*_audioSource, volume, _fadeVolumeDuration);
}

void MusicChannel::OnStop(const AudioModel&) {
    if (!_audioSource) return;
    _sequence.Kill();
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    AppendStop(sequence);
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    _sequence = sequence;
}

void MusicChannel::OnStopAll() {
    // Music started after the mark keeps its sequence, the fade out of the old clip included.
    if (!IsCoveredByStopAll(_musicNumber)) return;
    _sequence.Kill();
    if (_audioSource && _audioSource->IsPlaying()) StopAudio();
}

void MusicChannel::AppendStop(eng::Sequence& sequence) {
    sequence.Append(eng::AudioTweens::FadeVolume(*_audioSource, 0, _fadeVolumeDuration));
    sequence.AppendCallback([this, self = eng::Ref<MusicChannel>(this)] {
        if (self) StopAudio();
    });
}

void MusicChannel::StopAudio() {
    if (!_audioSource) return;
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
}

}  // namespace carrom
