/*
 * Keeps the voices a source has started on the mixer as ids: one for its own clip, where 0 means
 * none, and a list for the one-shots. Playing stores the id the mixer hands back, and stopping or
 * asking passes it in again. The mixer is cached on first need, so while there is none, there is
 * nothing to stop or refresh.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {

AudioMixer& AudioSource::Mixer() {
    if (!_mixer) _mixer = &Engine::Current().Service<AudioMixer>();
    return *_mixer;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_voice != 0) {
        Mixer().StopVoice(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN too
    if (_mixer) _mixer->RefreshOwner(*this);
}

void AudioSource::SetOutput(AudioMixerGroup* group) {
    if (group && !_mixer) _mixer = &group->Mixer();
    _output = group;
    if (_mixer) _mixer->RefreshOwner(*this);
}

bool AudioSource::SetOutput(std::string_view groupName) {
    AudioMixerGroup* group = Mixer().FindGroup(groupName);
    // An unknown name also drops the former group, and the sound goes straight to the output.
    SetOutput(group);
    return group != nullptr;
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    EngineLog::Warning(std::string("audio: ") + what + " on the inactive or disabled source of " + GetObject().Name() +
                       " is ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioMixer& mixer = Mixer();
    // Storing the new id would lose the old one, and Stop could no longer reach that voice.
    if (_voice != 0) mixer.StopVoice(_voice);
    _voice = _clip ? mixer.StartVoice(*this, _clip, _loop, 1.0f) : 0;
}

void AudioSource::Stop() {
    if (!_mixer) return;
    _mixer->StopVoice(_voice);
    _voice = 0;
    for (uint64_t id : _oneShots) _mixer->StopVoice(id);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return _mixer && _mixer->IsVoicePlaying(_voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        EngineLog::Warning("audio: PlayOneShot without a clip on " + GetObject().Name());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    AudioMixer& mixer = Mixer();
    // Ids of finished shots are dropped here, so the list does not grow with every shot fired.
    std::erase_if(_oneShots, [&](uint64_t id) { return !mixer.IsVoicePlaying(id); });
    // A negative or NaN scale becomes 0; a scale of 1.5 is passed on unclamped.
    _oneShots.push_back(mixer.StartVoice(*this, std::move(clip), false, volumeScale > 0 ? volumeScale : 0.0f));
}

int AudioSource::PlayingOneShotCount() const {
    if (!_mixer) return 0;
    return int(
        std::count_if(_oneShots.begin(), _oneShots.end(), [&](uint64_t id) { return _mixer->IsVoicePlaying(id); }));
}

int AudioSource::Channel() const {
    if (!_mixer || !_mixer->IsVoicePlaying(_voice)) return -1;
    return _mixer->VoiceChannel(_voice);
}

void AudioSource::OnDisabled() {
    Stop();
}

}  // namespace eng
