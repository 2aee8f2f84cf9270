#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioClip;
class AudioSource;

// The engine's audio mixer: groups routed by name, float parameters exposed by name (group volumes in
// decibels) and one output channel per playing sound. Get it with `engine.Service<AudioMixer>()`.
//
// A windowed engine plays through SDL_mixer; a headless one (or one whose device will not open) keeps the
// very same channels and volumes and runs the sounds on the frame clock instead: a clip that does not
// loop ends once its length of unscaled time has passed, since audio keeps going at time scale 0.
class AudioMixer {
public:
    static constexpr float MinDecibels = -80.0f;
    // 10^(dB/20); MinDecibels and below (and NaN) are silence.
    static float DecibelsToGain(float decibels);

    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new group under `parent`, or a root group. Names need not be unique; lookups take the first.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // The first group whose name equals `name` exactly (ordinal comparison), or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    std::span<const std::unique_ptr<AudioMixerGroup>> Groups() const { return _groups; }

    // Makes the volume of `group` readable and writable as `parameter`; exposing a name again moves it.
    void Expose(std::string parameter, AudioMixerGroup& group);
    // Sets an exposed volume in decibels; false (and no change) for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // True when the sounds go to a real SDL_mixer device.
    bool HasDevice() const { return _ownsDevice; }
    // Starts playing through SDL_mixer (windowed engines do this when the mixer is made). Sounds already
    // playing stay on the frame clock until they end. False when the device cannot open.
    bool OpenDevice();

    // What the mixer started, oldest first, whether on a device or on the frame clock: what a player
    // would have heard. Only the newest `PlayedCapacity` are kept.
    struct PlayedSound {
        std::string clip;
        std::string group;  // empty for a source without an output group
        double time = 0;    // unscaled seconds
    };
    static constexpr size_t PlayedCapacity = 16384;
    const std::deque<PlayedSound>& Played() const { return _played; }

    int ChannelCount() const { return int(_channels.size()); }
    int PlayingChannelCount() const;
    // The volume last given to the channel, 0..128 as SDL_mixer takes it; -1 when the channel is idle.
    int ChannelVolume(int channel) const;

private:
    friend class AudioSource;
    friend class AudioMixerGroup;
    using VoiceId = uint64_t;

    struct Voice {
        VoiceId id = 0;  // 0: the channel is idle
        Ref<AudioSource> owner;
        std::shared_ptr<AudioClip> clip;  // keeps the chunk alive while the device reads it
        float volumeScale = 1;
        bool loop = false;
        bool onDevice = false;
        double startTime = 0;  // unscaled seconds
        int volume = 0;
    };

    VoiceId StartVoice(AudioSource& owner, std::shared_ptr<AudioClip> clip, bool loop, float volumeScale);
    void StopVoice(VoiceId id);
    bool IsVoicePlaying(VoiceId id) const;
    int VoiceChannel(VoiceId id) const;
    void RefreshOwner(const AudioSource& owner);
    void RefreshAll();

    bool IsPlaying(int channel) const;
    int AcquireChannel();
    void ApplyVolume(int channel);
    void Release(int channel);
    void Sweep();

    Engine& _engine;
    HookId _sweepHook = 0;
    bool _ownsDevice = false;
    VoiceId _nextVoice = 1;
    std::vector<Voice> _channels;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::pair<std::string, AudioMixerGroup*>> _parameters;
    std::deque<PlayedSound> _played;
};

}  // namespace eng
