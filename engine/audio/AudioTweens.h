#pragma once
#include "engine/tween/Tween.h"

namespace eng {

class AudioSource;

// Fades of audio sources on the engine's tween runner.
class AudioTweens {
public:
    // The source's volume from where it stands when the tween starts to `end`, over `duration` seconds of
    // game time (`SetUnscaledTime` on the handle to fade through a pause). The tween dies quietly with the
    // source's object; a source destroyed on its own is left alone.
    static Tween FadeVolume(AudioSource& source, float end, float duration);
};

}  // namespace eng
