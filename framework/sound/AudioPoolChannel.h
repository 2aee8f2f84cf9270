#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "framework/sound/AudioChannelBase.h"

namespace carrom {

// Overlapping effects, each on a source of its own taken from a pool that grows as sounds overlap.
// Sources that have ended go back to the pool in the next frame. The pool does not grow past what the
// mixer can play: once every mixer channel is busy, the next sound takes over this channel's oldest
// sound instead of adding a source, so a sound played over and over without end cannot pile up sources.
class AudioPoolChannel final : public AudioChannelBase {
public:
    static constexpr float DefaultFadeDuration = 1.0f;

    // New sources copy its output group, volume and loop flag; without one they go to the channel's group.
    void SetAudioSourceTemplate(eng::AudioSource* source) { _audioSourceTemplate = source; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }

    void Play(const AudioModel& audioModel, float volume) override;

    size_t FreeSourceCount() const { return _freeSources.size(); }
    size_t ActiveSourceCount() const { return _activeSources.size(); }
    // Every source the channel has made and still has.
    size_t SourceCount() const;

protected:
    void OnUpdate() override;
    // Fades out the earliest-started source that plays the model's clip; only that one.
    void OnStop(const AudioModel& audioModel) override;
    // Stops at once, without a fade; sources already fading out finish on their own.
    void OnStopAll() override;

private:
    struct ActiveSource {
        eng::Ref<eng::AudioSource> source;
        uint64_t playNumber = 0;
    };
    struct FadingSource {
        eng::Ref<eng::AudioSource> source;
        eng::Sequence fade;
    };

    eng::AudioSource* GetFreeSource();
    eng::AudioSource* CreateSource();
    bool MixerIsFull() const;
    void SmoothStop(eng::AudioSource& source);
    void Release(eng::AudioSource& source);

    eng::Ref<eng::AudioSource> _audioSourceTemplate;
    float _fadeDuration = DefaultFadeDuration;
    std::deque<eng::Ref<eng::AudioSource>> _freeSources;
    std::vector<ActiveSource> _activeSources;
    std::vector<FadingSource> _fadingSources;
    std::vector<eng::Ref<eng::AudioSource>> _sources;
};

}  // namespace carrom
