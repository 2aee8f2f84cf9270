/*
 * Plays the model's sound once per click, if one is set, and remembers the button lookup even when
 * it found nothing.
 */
#include "framework/sound/AudioButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"

namespace carrom {

eng::Button* AudioButton::Button() {
    if (!_buttonLookedUp) {
        _button = GetObject().GetComponent<eng::Button>();
        _buttonLookedUp = true;
    }
    return _button.Get();
}

void AudioButton::OnPointerClick(eng::PointerEventData&) {
    if (_audioModel) SoundManager::Play(*_audioModel, 1);
}

}  // namespace carrom
