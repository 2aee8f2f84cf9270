#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// The in-match options menu: settings and leaving the match.
class OptionView final : public PopupView<> {
public:
    static constexpr float FadeSeconds = 0.2f;

    // The menu, inactive, stretched over `parent`, with its two entries and a close button.
    static OptionView& Build(eng::SceneObject& parent, const std::string& name);

    void SetSettingsButton(eng::Button* button) { _settingsButton = button; }
    void SetExitButton(eng::Button* button) { _exitButton = button; }
    eng::Button* SettingsButton() const { return _settingsButton.Get(); }
    eng::Button* ExitButton() const { return _exitButton.Get(); }

private:
    eng::Ref<eng::Button> _settingsButton;
    eng::Ref<eng::Button> _exitButton;
};

}  // namespace carrom
