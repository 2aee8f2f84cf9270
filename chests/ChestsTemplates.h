#pragma once
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupController.h"

namespace carrom {

// The chest screens' templates: the home slots ("HomeChests"), the chest preview ("ChestPreviewPopup"),
// the chest-opening popup and its small cards.
void RegisterChestsTemplates();
// Lists the chest popups with a scene's popup controller.
void AddChestPopups(PopupController& popupController);
// The four home slots, 1000 x 320 reference pixels, placed by the main menu.
eng::SceneObject& BuildHomeChests(eng::SceneObject& parent);

inline constexpr const char* HomeChestsKey = "HomeChests";
inline constexpr const char* ChestPreviewPopupKey = "ChestPreviewPopup";

}  // namespace carrom
