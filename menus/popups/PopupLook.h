/*
 * Describes a popup as plain data and builds its object tree from that. BuildPopup makes the
 * dimmed root with its fades, then the panel with title and text, then the buttons, and last runs
 * the caller's extra step, which can add parts to the finished panel. The root is returned
 * inactive.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupResult.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"

namespace carrom::menu_look {

struct ButtonLook {
    std::string caption;
    PopupResult result;
    ButtonStyle style;
};

struct PopupLook {
    std::string title;
    std::string description;
    std::vector<ButtonLook> buttons;
    bool closeButton = true;
    eng::Vec2 panelSize{900, 640};
    float descriptionSize = 48;
};

inline constexpr float FadeSeconds = 0.2f;

// A popup as the game draws them: the screen dimmed behind an ivory panel, the title and the text in
// dark brown, the result buttons in a row at the bottom and the close button at the top right corner.
template <class TPopup>
eng::SceneObject& BuildPopup(eng::SceneObject* parent, const std::string& name, const PopupLook& look,
                             const std::function<void(TPopup&, eng::SceneObject& panel)>& extra = {}) {
    auto& root = eng::SceneObject::Create(name, parent);
    // Switched off first, so the half-built popup is not seen while its parts are added.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();
    view_layout::AddFades(root, group, FadeSeconds, popup);

    const float top = look.panelSize.y / 2, right = look.panelSize.x / 2;
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, look.panelSize);
    auto& title =
        Label(panel.GetObject(), "Title", look.title, 64, TextOnLight, {0, top - 100}, {look.panelSize.x - 220, 110});
    // The 400 taken from the height leaves room for title and buttons: in a panel 640 high the
    // text covers -100 to 140, between buttons ending at -145 and a title starting at 165. A panel
    // must be higher than 400 for the text to have any room.
    auto& description = Label(panel.GetObject(), "Description", look.description, look.descriptionSize,
                              TextOnLightSecondary, {0, 20}, {look.panelSize.x - 120, look.panelSize.y - 400});
    description.SetWrapping(true);
    popup.SetTitleText(&title);
    popup.SetDescriptionText(&description);

    const float count = float(look.buttons.size());
    const float width = count > 1 ? 320 : 380, gap = 40;
    for (size_t i = 0; i < look.buttons.size(); ++i) {
        const ButtonLook& button = look.buttons[i];
        // Centres the row: two buttons land at -180 and 180, a single one at 0. Three would need
        // 1040 units, more than the default panel's 900.
        float x = (float(i) - (count - 1) / 2) * (width + gap);
        auto& made =
            TextButton(panel.GetObject(), button.caption, button.caption, button.style, {x, 110 - top}, {width, 130});
        popup.AddPopupButton(made.GetObject().AddComponent<PopupButton>(button.result));
    }
    if (look.closeButton) popup.AddCloseButton(CloseButton(panel.GetObject(), {right - 40, top - 40}));
    if (extra) extra(popup, panel.GetObject());
    return root;
}

}  // namespace carrom::menu_look
