#pragma once
#include "framework/sound/AudioModel.h"
#include "framework/sound/ISoundController.h"

namespace carrom {

// The door every scene and service plays sounds through. It forwards to the controller given to Setup,
// which the project composition does before any scene plays a sound. The controller is kept per engine,
// so each run (and each test's engine) starts without one; calls made without a controller, or after it
// is gone, are dropped with a warning.
class SoundManager {
public:
    // The controller must outlive its use; a controller that is a scene component is dropped with its
    // object.
    static void Setup(ISoundController* soundController);

    static void Play(const AudioModel& audioModel, float volume);
    static void Stop(const AudioModel& audioModel);
    static void StopAll();
    static void Mute();
    static void Unmute();
    static void MuteMusic();
    static void UnmuteMusic();

private:
    static ISoundController* Controller();
};

}  // namespace carrom
