#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "framework/sound/AudioModel.h"

namespace eng {
class Button;
}

namespace carrom {

// Plays its sound on every tap on its object. It takes the tap itself, so a button that is not
// interactable still sounds.
class AudioButton final : public eng::Component, public eng::IPointerClickHandler {
public:
    void SetAudioModel(std::shared_ptr<const AudioModel> audioModel) { _audioModel = std::move(audioModel); }
    // The button on the same object, looked up on first use; null when there is none.
    eng::Button* Button();

    void OnPointerClick(eng::PointerEventData& data) override;

private:
    std::shared_ptr<const AudioModel> _audioModel;
    eng::Ref<eng::Button> _button;
    bool _buttonLookedUp = false;
};

}  // namespace carrom
