/*
 * Binds a source's volume to a float tween through a getter and a setter.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace eng {

Tween AudioTweens::FadeVolume(AudioSource& source, float end, float duration) {
    // The lambdas outlive this call, so they hold a checked Ref instead of the reference passed
    // in.
    Ref<AudioSource> target(source);
    Tween tween = Tweens::To<float>([target] { return target ? target->Volume() : 0.0f; },
                                    [target](float volume) {
                                        if (target) target->SetVolume(volume);
                                    },
                                    end, duration);
    tween.SetLink(Ref<SceneObject>(source.GetObject()));
    return tween;
}

}  // namespace eng
