/*
 * Builds a complete sound setup for tests, without a scene file or audio assets. Tone generates a
 * clip in memory, Model wraps it with a group name, volume and loop flag, and SoundRig wires
 * mixer, channels and controller together and registers the controller with SoundManager. A test
 * makes a rig, plays models through SoundManager, advances time with pump and reads the outcome
 * from the sources or from Decibels. The rig must exist before the first SoundManager call that
 * should be heard.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "framework/sound/AudioModel.h"
#include "framework/sound/AudioPoolChannel.h"
#include "framework/sound/MusicChannel.h"
#include "framework/sound/PlayOneShotChannel.h"
#include "framework/sound/SoundController.h"
#include "framework/sound/SoundManager.h"

namespace soundtest {

// A clip of `seconds` of a quiet square wave.
inline std::shared_ptr<eng::AudioClip> Tone(const std::string& name, double seconds) {
    // At 8000 samples a second, 0.5 seconds makes 4000 samples; a fraction of a sample is cut off.
    std::vector<int16_t> samples(size_t(seconds * 8000));
    // The sign changes after 20 samples, so a full wave takes 40, which is 200 Hz at this rate.
    // Samples 0 to 19 are -2000 and 20 to 39 are 2000.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 2000 : -2000;
    return eng::AudioClip::FromSamples(name, samples, 8000);
}

// Each call makes a clip of its own, so tests can tell sounds apart by clip even when the names
// are equal.
inline std::shared_ptr<carrom::AudioModel> Model(const std::string& name, const std::string& group, double seconds,
                                                 float volume = 1, bool loop = false) {
    return std::make_shared<carrom::AudioModel>(Tone(name, seconds), group, volume, loop);
}

// The game's mixer as the project scene sets it up: Master > Main > {Music, Effects}, Master > Ui, with
// the three volumes exposed; a controller on an object that survives scene loads, with a pool channel
// for effects, a music channel and a one-shot channel for the interface, set up in the sound manager.
struct SoundRig {
    // Declared first because the pump, the mixer and its groups are initialised from it in order,
    // and it is destroyed after them.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::AudioMixer& mixer = engine.Service<eng::AudioMixer>();
    // Parents come before their children, as each group takes the address of its parent.
    eng::AudioMixerGroup& master = mixer.AddGroup("Master");
    eng::AudioMixerGroup& main = mixer.AddGroup("Main", &master);
    eng::AudioMixerGroup& music = mixer.AddGroup("Music", &main);
    eng::AudioMixerGroup& effects = mixer.AddGroup("Effects", &main);
    eng::AudioMixerGroup& ui = mixer.AddGroup("Ui", &master);
    // These pointers own nothing and are filled in by the constructor. They must not be used once
    // a test has destroyed the object they point into.
    carrom::SoundController* controller = nullptr;
    carrom::AudioPoolChannel* pool = nullptr;
    carrom::MusicChannel* musicChannel = nullptr;
    carrom::PlayOneShotChannel* oneShot = nullptr;
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* uiSource = nullptr;

    SoundRig() {
        mixer.Expose("VolumeMaster", master);
        // Lowering this level turns down Music and Effects but not Ui, which hangs directly under
        // Master.
        mixer.Expose("VolumeMainChannel", main);
        mixer.Expose("VolumeMusicChannel", music);

        auto& root = eng::SceneObject::Create("SoundController");
        // The channels are children of this root, so they survive a scene load along with it.
        engine.Scenes().DontDestroyOnLoad(root);
        controller = &root.AddComponent<carrom::SoundController>();

        auto& poolObject = eng::SceneObject::Create("Effects", &root);
        auto& pattern = poolObject.AddComponent<eng::AudioSource>();
        pattern.SetOutput(&effects);
        // The pattern only serves as a template for the pool's sources and must not sound itself.
        pattern.SetEnabled(false);
        pool = &poolObject.AddComponent<carrom::AudioPoolChannel>();
        pool->SetOutput(&effects);
        pool->SetAudioSourceTemplate(&pattern);

        auto& musicObject = eng::SceneObject::Create("Music", &root);
        musicSource = &musicObject.AddComponent<eng::AudioSource>();
        musicSource->SetOutput(&music);
        musicSource->SetLoop(true);
        musicChannel = &musicObject.AddComponent<carrom::MusicChannel>();
        musicChannel->SetOutput(&music);
        musicChannel->SetAudioSource(musicSource);

        auto& uiObject = eng::SceneObject::Create("Ui", &root);
        uiSource = &uiObject.AddComponent<eng::AudioSource>();
        uiSource->SetOutput(&ui);
        oneShot = &uiObject.AddComponent<carrom::PlayOneShotChannel>();
        oneShot->SetOutput(&ui);
        oneShot->SetAudioSource(uiSource);

        controller->AddChannel(*pool);
        controller->AddChannel(*musicChannel);
        controller->AddChannel(*oneShot);
        // Comes last, so the controller has its three channels before SoundManager can send it a
        // sound.
        carrom::SoundManager::Setup(controller);
    }

    float Decibels(const char* parameter) const {
        // A level that no test expects, so a comparison fails if GetFloat does not fill it in.
        float value = 1000;
        mixer.GetFloat(parameter, value);
        return value;
    }
    // Sources of the pool that play the model's clip (the disabled pattern never plays).
    int PoolPlaying(const carrom::AudioModel& model) const {
        std::vector<eng::AudioSource*> sources;
        // Searches the pool's object and what lies below it, so it relies on the pool keeping its
        // sources there.
        pool->GetObject().GetComponentsInChildren(sources, true);
        int count = 0;
        for (auto* source : sources)
            if (source->IsPlaying() && source->Clip() == model.Clip()) ++count;
        return count;
    }
};

}  // namespace soundtest
