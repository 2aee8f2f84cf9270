#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/screens/ScreenView.h"
#include "menus/widgets/ToggleButton.h"

namespace carrom {

// The settings screen's parts, set by its builder. The policy texts are the ones packed with the game,
// shown when the desktop cannot open the pages.
class SettingsView final : public ScreenView {
public:
    eng::Ref<eng::Button> _facebookButton;
    eng::Ref<eng::Text> _facebookButtonText;
    eng::Ref<eng::Button> _languageButton;
    eng::Ref<ToggleButton> _soundToggle;
    eng::Ref<ToggleButton> _musicToggle;
    eng::Ref<ToggleButton> _chatMessageToggle;
    eng::Ref<ToggleButton> _tapToPlaceStrikerToggle;
    eng::Ref<ToggleButton> _showNotificationsWhilePlayingToggle;
    eng::Ref<eng::Button> _termsOfUseButton;
    eng::Ref<eng::Button> _privacyPolicyButton;
    eng::Ref<eng::Button> _supportButton;
    std::string _privacyPolicyText;
    std::string _termsOfUseText;
    eng::Ref<eng::Text> _versionText;
};

}  // namespace carrom
