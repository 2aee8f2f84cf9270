#pragma once
#include "framework/sound/AudioModel.h"

namespace carrom {

// Plays the game's sounds on the mixer channels; the one instance is reached through SoundManager.
class ISoundController {
public:
    virtual ~ISoundController() = default;

    virtual void Play(const AudioModel& audioModel, float volume) = 0;
    virtual void Stop(const AudioModel& audioModel) = 0;
    virtual void StopAll() = 0;
    virtual void Mute() = 0;
    virtual void Unmute() = 0;
    virtual void MuteMusic() = 0;
    virtual void UnmuteMusic() = 0;
};

}  // namespace carrom
