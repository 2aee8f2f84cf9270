#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/sound/AudioModel.h"

namespace carrom {

// The name a recording uses for a sound: the name of the sound's clip, which is the asset's file name.
inline const std::string& AudioModelName(const AudioModel& audioModel) {
    static const std::string none;
    return audioModel.Clip() ? audioModel.Clip()->Name() : none;
}

}  // namespace carrom
