#pragma once
#include "engine/core/SceneObject.h"
#include "menus/inventory/InventoryController.h"

namespace carrom {

// The inventory screen as the main menu composes it: the panel with its tabs, the three pages, their
// selectors and the card templates, laid out for the reference screen of 1080 x 1920.
class InventoryScreen {
public:
    static InventoryController& Build(eng::SceneObject& parent);
};

}  // namespace carrom
