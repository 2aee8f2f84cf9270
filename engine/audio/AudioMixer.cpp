/*
 * Plays sounds on numbered channels, each holding one voice, and keeps the same bookkeeping with
 * or without a device. StartVoice takes a channel, records the sound and tries the device; if that
 * fails the voice runs on unscaled time. Volume is recomputed from source, voice and group
 * whenever one of them is refreshed. Channels are freed by StopVoice, by the end-of-frame sweep or
 * when a new sound needs one. Indices in `_channels` double as SDL_mixer channel numbers, so both
 * sides must grow together.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr int FirstChannelCount = 16;

}  // namespace

// 0 dB gives 1, -20 dB gives 0.1. The negated test is what sends NaN to silence.
float AudioMixer::DecibelsToGain(float decibels) {
    if (!(decibels > MinDecibels)) return 0.0f;  // NaN falls here too
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(Engine& engine) : _engine(engine) {
    _sweepHook = _engine.AddHook(FramePhase::EndOfFrame, [this] { Sweep(); });
    if (_engine.Options().backend == Backend::Window) OpenDevice();
}

// The hook goes first because it captures `this`. Channels are halted while the device is still
// open, and only the mixer that opened the device closes it.
AudioMixer::~AudioMixer() {
    _engine.RemoveHook(_sweepHook);
    for (int ch = 0; ch < ChannelCount(); ++ch) Release(ch);
    if (_ownsDevice) AudioDevice::Close();
}

// Each group has its own allocation, so references, parent pointers and exposed parameters stay
// valid when the vector grows.
AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& group : _groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group) {
    for (auto& [name, target] : _parameters)
        if (name == parameter) {
            target = &group;
            return;
        }
    _parameters.emplace_back(std::move(parameter), &group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& [name, group] : _parameters)
        if (name == parameter) {
            group->SetVolumeDecibels(decibels);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (auto& [name, group] : _parameters)
        if (name == parameter) {
            decibels = group->VolumeDecibels();
            return true;
        }
    return false;
}

bool AudioMixer::OpenDevice() {
    if (_ownsDevice) return true;
    if (!AudioDevice::Open()) return false;
    _ownsDevice = true;
    // Keeps at least as many SDL channels as voices already running on the frame clock, so a later
    // voice's index is valid there too.
    Mix_AllocateChannels(std::max(ChannelCount(), FirstChannelCount));
    return true;
}

int AudioMixer::PlayingChannelCount() const {
    int count = 0;
    for (int ch = 0; ch < ChannelCount(); ++ch) count += IsPlaying(ch) ? 1 : 0;
    return count;
}

int AudioMixer::ChannelVolume(int channel) const {
    if (channel < 0 || channel >= ChannelCount() || !IsPlaying(channel)) return -1;
    return _channels[size_t(channel)].volume;
}

AudioMixer::VoiceId AudioMixer::StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop,
                                           float volumeScale) {
    const int ch = AcquireChannel();
    // Taken only after AcquireChannel, which may resize the vector and move every voice.
    Voice& voice = _channels[size_t(ch)];
    voice.id = _nextVoice++;
    voice.owner = &owner;
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.loop = loop;
    voice.startTime = _engine.Time().unscaledTime;
    voice.onDevice = false;
    if (_played.size() >= PlayedCapacity) _played.pop_front();
    _played.push_back({voice.clip ? voice.clip->Name() : std::string(),
                       owner.Output() ? owner.Output()->Name() : std::string(), voice.startTime});
    if (_ownsDevice) {
        if (Mix_Chunk* chunk = voice.clip->Chunk()) {
            // Set before ApplyVolume, which passes the volume to SDL only for voices marked as on
            // the device.
            voice.onDevice = true;
            ApplyVolume(ch);  // before it starts, so nothing sounds at the channel's old volume
            if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
                // Keep the sound on the frame clock, so the game sees the same state as with a device.
                EngineLog::Warning("audio: cannot play " + voice.clip->Name() + " (" + Mix_GetError() + ")");
                voice.onDevice = false;
            }
        }
    }
    // Also gives a volume to voices that stayed on the frame clock.
    ApplyVolume(ch);
    return voice.id;
}

void AudioMixer::StopVoice(VoiceId id) {
    if (const int ch = VoiceChannel(id); ch >= 0) Release(ch);
}

int AudioMixer::VoiceChannel(VoiceId id) const {
    // Idle channels carry id 0, so without this test a lookup of 0 would find one of them.
    if (id == 0) return -1;
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (_channels[size_t(ch)].id == id) return ch;
    return -1;
}

bool AudioMixer::IsVoicePlaying(VoiceId id) const {
    const int ch = VoiceChannel(id);
    return ch >= 0 && IsPlaying(ch);
}

// A voice whose source is gone counts as ended, even if it loops. On the frame clock, a 2-second
// clip started at 10.0 plays until 12.0, while a loop has no end of its own.
bool AudioMixer::IsPlaying(int channel) const {
    const Voice& voice = _channels[size_t(channel)];
    if (voice.id == 0 || !voice.owner) return false;
    if (voice.onDevice) return Mix_Playing(channel) != 0;
    if (voice.loop) return true;
    return _engine.Time().unscaledTime - voice.startTime < double(voice.clip->Length());
}

void AudioMixer::RefreshOwner(const AudioSource& owner) {
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (_channels[size_t(ch)].id != 0 && _channels[size_t(ch)].owner.Get() == &owner) ApplyVolume(ch);
}

void AudioMixer::RefreshAll() {
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (_channels[size_t(ch)].id != 0) ApplyVolume(ch);
}

// Reuses the first channel that is idle or whose sound has ended, without waiting for the sweep.
// If all are busy the count doubles, from 16 to 32 for example, and the first new index, 16, is
// returned.
int AudioMixer::AcquireChannel() {
    for (int ch = 0; ch < ChannelCount(); ++ch) {
        if (_channels[size_t(ch)].id == 0) return ch;
        if (!IsPlaying(ch)) {
            Release(ch);
            return ch;
        }
    }
    const int first = ChannelCount();
    // Grows without bound: a pool of sources may play any number of sounds at once.
    _channels.resize(size_t(std::max(FirstChannelCount, first * 2)));
    if (_ownsDevice) Mix_AllocateChannels(ChannelCount());
    return first;
}

// A source at 0.5 with scale 1 in a group of gain 0.5 gives 0.25, which is 32 of SDL's 128. A
// voice without its source gets 0.
void AudioMixer::ApplyVolume(int channel) {
    Voice& voice = _channels[size_t(channel)];
    float volume = 0;
    if (const AudioSource* owner = voice.owner.Get()) {
        volume = owner->Volume() * voice.volumeScale;
        if (const AudioMixerGroup* group = owner->Output()) volume *= group->Gain();
    }
    // Gains above 0 dB cannot be played louder than the clip itself; NaN (0 x an infinite gain) is silence.
    volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    voice.volume = int(std::lround(volume * MIX_MAX_VOLUME));
    if (voice.onDevice) Mix_Volume(channel, voice.volume);
}

// The channel is halted before the voice is cleared, because clearing drops the clip reference and
// may free the chunk being played. Ids are not reused, so an old id finds no channel afterwards.
void AudioMixer::Release(int channel) {
    Voice& voice = _channels[size_t(channel)];
    if (voice.id == 0) return;
    if (voice.onDevice) Mix_HaltChannel(channel);
    voice = Voice{};
}

void AudioMixer::Sweep() {
    // Frees the channels of sounds that ended or whose source is gone, and lets go of their clips.
    for (int ch = 0; ch < ChannelCount(); ++ch)
        if (_channels[size_t(ch)].id != 0 && !IsPlaying(ch)) Release(ch);
}

}  // namespace eng
