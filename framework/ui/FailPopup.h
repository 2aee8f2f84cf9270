#pragma once
#include "framework/ui/PopupView.h"

namespace carrom {

// The popup shown whenever ShowFailPopupMessage is posted; its texts come from its template.
class FailPopup final : public PopupView<> {};

}  // namespace carrom
