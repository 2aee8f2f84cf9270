/*
 * Gives each sound a source of its own and moves that source between three lists: free, active and
 * fading. Play takes a source through GetFreeSource and enters it as active with a play number.
 * OnUpdate returns finished sources to the free list, OnStop sends one through a volume fade
 * first, and OnStopAll returns the covered ones at once. A source sits in one list at a time, or a
 * new sound could cut off another.
 */
#include "framework/sound/AudioPoolChannel.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace carrom {

void AudioPoolChannel::Play(const AudioModel& audioModel, float volume) {
    eng::AudioSource* source = GetFreeSource();
    if (!source) return;
    source->SetClip(audioModel.Clip());
    // A reused source may still stand at volume 0 after a fade, so the volume is set anew: a model
    // volume of 0.5 played at 0.8 gives 0.4.
    source->SetVolume(audioModel.Volume() * volume);
    source->SetLoop(audioModel.IsLoop());
    source->Play();
    _activeSources.push_back({source, NextPlayNumber()});
}

size_t AudioPoolChannel::SourceCount() const {
    return size_t(std::count_if(_sources.begin(), _sources.end(), [](const auto& s) { return bool(s); }));
}

void AudioPoolChannel::OnUpdate() {
    // Walking from the back keeps the indexes still to be visited valid after an erase.
    for (size_t i = _activeSources.size(); i-- > 0;) {
        eng::AudioSource* source = _activeSources[i].source.Get();
        if (source && source->IsPlaying()) continue;
        _activeSources.erase(_activeSources.begin() + std::ptrdiff_t(i));
        if (source) Release(*source);
    }
}

void AudioPoolChannel::OnStop(const AudioModel& audioModel) {
    for (size_t i = 0; i < _activeSources.size(); ++i) {
        eng::AudioSource* source = _activeSources[i].source.Get();
        if (!source || source->Clip() != audioModel.Clip()) continue;
        // It leaves the active list before the fade, or OnUpdate could release the source as well
        // once its clip ended, and it would be free twice.
        _activeSources.erase(_activeSources.begin() + std::ptrdiff_t(i));
        SmoothStop(*source);
        return;
    }
}

void AudioPoolChannel::OnStopAll() {
    for (size_t i = _activeSources.size(); i-- > 0;) {
        // Sounds started after the StopAll was called keep playing.
        if (!IsCoveredByStopAll(_activeSources[i].playNumber)) continue;
        eng::AudioSource* source = _activeSources[i].source.Get();
        _activeSources.erase(_activeSources.begin() + std::ptrdiff_t(i));
        if (source) Release(*source);
    }
}

eng::AudioSource* AudioPoolChannel::GetFreeSource() {
    while (!_freeSources.empty()) {
        eng::Ref<eng::AudioSource> source = _freeSources.front();
        _freeSources.pop_front();
        if (source) return source.Get();
    }
    if (!MixerIsFull()) return CreateSource();
    // Every channel of the mixer plays: the oldest sound of this channel gives way.
    while (!_activeSources.empty()) {
        eng::Ref<eng::AudioSource> source = _activeSources.front().source;
        _activeSources.erase(_activeSources.begin());
        if (!source) continue;
        source->Stop();
        return source.Get();
    }
    while (!_fadingSources.empty()) {
        FadingSource fading = _fadingSources.front();
        _fadingSources.erase(_fadingSources.begin());
        // Without the kill, the old fade would go on lowering the volume and then release the
        // source in the middle of its new sound.
        fading.fade.Kill();
        if (!fading.source) continue;
        fading.source->Stop();
        return fading.source.Get();
    }
    // Reached when other channels fill the mixer and this one has no living source to give up.
    return CreateSource();
}

bool AudioPoolChannel::MixerIsFull() const {
    const auto* mixer = eng::Engine::Current().FindService<eng::AudioMixer>();
    // No mixer, or a channel count of 0, means no limit; with a count of 32, the 32nd playing
    // channel makes it full.
    return mixer && mixer->ChannelCount() > 0 && mixer->PlayingChannelCount() >= mixer->ChannelCount();
}

eng::AudioSource* AudioPoolChannel::CreateSource() {
    auto& object = eng::SceneObject::Create("AudioSource " + std::to_string(_sources.size()), &GetObject());
    auto& source = object.AddComponent<eng::AudioSource>();
    if (const eng::AudioSource* pattern = _audioSourceTemplate.Get()) {
        source.SetOutput(pattern->Output());
        source.SetVolume(pattern->Volume());
        source.SetLoop(pattern->Loop());
    } else {
        source.SetOutput(Output());
    }
    _sources.emplace_back(source);
    return &source;
}

void AudioPoolChannel::SmoothStop(eng::AudioSource& source) {
    eng::Ref<eng::AudioSource> target(source);
    eng::Sequence fade = eng::Tweens::CreateSequence();
    fade.Append(eng::AudioTweens::FadeVolume(source, 0, _fadeDuration));
    fade.AppendCallback([this, self = eng::Ref<AudioPoolChannel>(this), target] {
        if (!self) return;
        std::erase_if(_fadingSources, [&](const FadingSource& f) { return f.source == target; });
        if (target) Release(*target);
    });
    fade.SetLink(eng::Ref<eng::SceneObject>(source.GetObject()));
    _fadingSources.push_back({target, fade});
}

void AudioPoolChannel::Release(eng::AudioSource& source) {
    source.Stop();
    source.SetClip(nullptr);
    _freeSources.emplace_back(source);
}

}  // namespace carrom
