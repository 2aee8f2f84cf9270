#pragma once
#include "framework/ui/PopupView.h"

namespace carrom {

struct LevelUpPopupData {
    int Level = 1;
};

// A new level reached: the level's number as the popup's description.
class LevelUpPopup final : public PopupView<LevelUpPopupData> {
public:
    void Initialize(const LevelUpPopupData& data) override;
};

}  // namespace carrom
