#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "social/friends/ui/PlayerElementController.h"
#include "tests/support/UiDriver.h"

namespace carrom::testing {

// The friends screen's rows as a player sees them: only the shown ones count.

// The shown row of a tab's list ("ChallengeTab", "InboxTab") that shows this player.
inline PlayerElementController* ShownRow(const UiDriver& driver, const std::string& tab, const std::string& name) {
    auto* list = driver.Find(tab + "Page/List");
    if (!list) return nullptr;
    std::vector<PlayerElementController*> rows;
    list->GetComponentsInChildren(rows);
    for (auto* row : rows)
        if (row->GetObject().ActiveInHierarchy() && row->CurrentPlayer().HasContent && row->Name() == name) return row;
    return nullptr;
}

inline int ShownRowCount(const UiDriver& driver, const std::string& tab) {
    auto* list = driver.Find(tab + "Page/List");
    std::vector<PlayerElementController*> rows;
    if (list) list->GetComponentsInChildren(rows);
    int shown = 0;
    for (auto* row : rows) shown += row->GetObject().ActiveInHierarchy() ? 1 : 0;
    return shown;
}

// A button of a row, by its caption's object name; null when it is not shown.
inline eng::SceneObject* ShownRowButton(PlayerElementController* row, const std::string& name) {
    if (!row) return nullptr;
    std::vector<eng::Button*> buttons;
    row->GetObject().GetComponentsInChildren(buttons);
    for (auto* button : buttons)
        if (button->GetObject().Name() == name && button->GetObject().ActiveInHierarchy()) return &button->GetObject();
    return nullptr;
}

}  // namespace carrom::testing
