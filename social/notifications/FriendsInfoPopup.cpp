#include "social/notifications/FriendsInfoPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PopupController.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

using namespace menu_look;

std::string FriendsInfoPopup::Key() {
    return GamePopups::KeyOf(PopupController::ClassName<FriendsInfoPopup>());
}

void FriendsInfoPopup::Initialize(const std::string& text) {
    // Names in the text come from other players: shown as they are, never read as markup.
    if (auto* label = message.Get()) label->SetPlainText(text);
}

void FriendsInfoPopup::RegisterTemplate(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(Key(), [](eng::SceneObject* parent) -> eng::SceneObject& {
        // A strip above the tab bar; the screen behind stays usable.
        auto& root = eng::SceneObject::Create("FriendsInfoPopup", parent);
        root.SetActive(false);
        auto& rect = eng::RectTransform::Of(root);
        rect.SetAnchorMin({0.5f, 0});
        rect.SetAnchorMax({0.5f, 0});
        rect.SetAnchoredPosition({0, 330});
        rect.SetSizeDelta({980, 190});
        auto& group = root.AddComponent<eng::AlphaGroup>();
        auto& popup = root.AddComponent<FriendsInfoPopup>();
        view_layout::AddFades(root, group, 0.2f, popup);
        auto& panel = Panel(root, "Panel", MenuArt::Current().RaisedPanel(), {0, 0}, {980, 190});
        auto& text = Label(panel.GetObject(), "Message", "", 44, TextOnDark, {0, 0}, {920, 160});
        text.SetWrapping(true);
        // It tells and takes no taps: a popup's buttons under the strip still answer while it shows.
        panel.SetRaycastTarget(false);
        text.SetRaycastTarget(false);
        popup.SetMessage(&text);
        return root;
    });
}

}  // namespace carrom
