#pragma once
#include "framework/ui/PopupView.h"

namespace carrom {

// Asks whether to log in with the social account; its template holds the texts and the buttons.
class FacebookPopup final : public PopupView<> {};

}  // namespace carrom
