/*
 * Routes each sound to a channel by mixer group name and sets levels through named mixer
 * parameters. Play and Stop pass straight to the channel, while StopAll notes each channel's play
 * mark, fades the main channel parameter down, stops what the marks cover and restores the level.
 * Muting writes the master or music parameter, apart from the one the fade uses.
 */
#include "framework/sound/SoundController.h"

#include <cstdint>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/VolumeInfo.h"

namespace carrom {

void SoundController::SetVolumeParameters(std::string master, std::string mainChannel, std::string musicChannel) {
    _masterVolumeParam = std::move(master);
    _mainChannelVolumeParam = std::move(mainChannel);
    _musicChannelVolumeParam = std::move(musicChannel);
}

AudioChannelBase* SoundController::GetAudioChannel(const std::string& output) const {
    for (const auto& channel : _channels)
        if (channel && channel->Output() && channel->Output()->Name() == output) return channel.Get();
    return nullptr;
}

void SoundController::Play(const AudioModel& audioModel, float volume) {
    // A sound whose group has no channel is dropped silently.
    if (AudioChannelBase* channel = GetAudioChannel(audioModel.Output())) channel->Play(audioModel, volume);
}

void SoundController::Stop(const AudioModel& audioModel) {
    if (AudioChannelBase* channel = GetAudioChannel(audioModel.Output())) channel->Stop(audioModel);
}

void SoundController::StopAll() {
    // What plays now is what this StopAll stops, whenever the fade lets it.
    std::vector<std::pair<eng::Ref<AudioChannelBase>, uint64_t>> marks;
    for (const auto& channel : _channels)
        if (channel) marks.emplace_back(channel, channel->PlayMark());

    // A StopAll still fading is taken over: its marks are covered by the new ones, and two fades would
    // fight over the main channel.
    _stopAll.Kill();
    // The steps run in later frames, so they hold a reference they can check instead of a bare
    // this.
    eng::Ref<SoundController> self(this);
    eng::Sequence sequence = eng::Tweens::CreateSequence();
    // With a duration of 0 or less there is no fade, but the stop and the reset still run as steps
    // of the sequence.
    if (_fadeDuration > 0)
        sequence.Append(eng::Tweens::To<float>([self] { return self ? self->Volume() : 0.0f; },
                                               [self](float value) {
                                                   if (self) self->SetVolume(value);
                                               },
                                               0.0f, _fadeDuration));
    // The stop must come before the reset to 1, or the marked sounds would be heard again at full
    // level.
    sequence.AppendCallback([marks = std::move(marks)] {
        for (const auto& [channel, mark] : marks)
            if (channel) channel->StopAllUpTo(mark);
    });
    sequence.AppendCallback([self] {
        if (self) self->SetVolume(1);
    });
    sequence.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    _stopAll = sequence;
}

void SoundController::Mute() {
    Mixer().SetFloat(_masterVolumeParam, VolumeInfo::MinDecibels);
}

void SoundController::Unmute() {
    Mixer().SetFloat(_masterVolumeParam, VolumeInfo::NormalDecibels);
}

void SoundController::MuteMusic() {
    Mixer().SetFloat(_musicChannelVolumeParam, VolumeInfo::MinDecibels);
}

void SoundController::UnmuteMusic() {
    Mixer().SetFloat(_musicChannelVolumeParam, VolumeInfo::NormalDecibels);
}

float SoundController::Volume() {
    float decibels = VolumeInfo::NormalDecibels;
    // The preset 0 dB, volume 1, stands if GetFloat writes nothing. Halfway down a fade, -40 dB
    // reads as (-40 + 80) / 80 = 0.5.
    Mixer().GetFloat(_mainChannelVolumeParam, decibels);
    return VolumeInfo::ConvertDecibelsToVolume(decibels);
}

void SoundController::SetVolume(float value) {
    Mixer().SetFloat(_mainChannelVolumeParam, VolumeInfo::ConvertVolumeTodB(value));
}

eng::AudioMixer& SoundController::Mixer() {
    // The engine's mixer is looked up at the first call that needs one and then kept; one given
    // earlier by SetMixer takes its place.
    if (!_masterMixer) _masterMixer = &eng::Engine::Current().Service<eng::AudioMixer>();
    return *_masterMixer;
}

}  // namespace carrom
