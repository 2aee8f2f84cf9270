/*
 * Lets the player change the name in a popup and gives back the name to use. Initialize stores the
 * current name and must come before WaitInputAsync, which falls back to it whenever no acceptable
 * new name was saved. The layout is built in code and registered in the catalogue under a key made
 * like those of the other popups.
 */
#include "menus/profile/EditNamePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerName.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

using namespace menu_look;

std::string EditNamePopup::Key() {
    return GamePopups::KeyOf(PopupController::ClassName<EditNamePopup>());
}

void EditNamePopup::Initialize(const EditNamePopupData& data) {
    _currentName = data.CurrentName();
    // Set without notifying, so filling in the old name does not count as typing.
    if (auto* field = _inputField.Get()) field->SetTextWithoutNotify(_currentName);
}

eng::Task<std::string> EditNamePopup::WaitInputAsync() {
    // The popup can be destroyed while the wait is on. This reference and the copied name live in
    // the coroutine, so after the wait no member is touched before the reference is checked.
    eng::Ref<EditNamePopup> self(this);
    std::string fallback = _currentName;
    PopupResult result = co_await WaitResultAsync({});
    auto* popup = self.Get();
    if (!popup) co_return fallback;
    auto* field = popup->_inputField.Get();
    // Only Save with a name that passes CheckName gives a new name; Cancel, or Save with a refused
    // name, gives the old one. Cap is applied on top of the field's own character limit.
    if (result == PopupResult::Yes && field && CheckName(field->GetText())) co_return PlayerName::Cap(field->GetText());
    co_return popup->_currentName;
}

void EditNamePopup::RegisterTemplate(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(Key(), [](eng::SceneObject* parent) -> eng::SceneObject& {
        auto& root = eng::SceneObject::Create("EditNamePopup", parent);
        root.SetActive(false);
        eng::RectTransform::Of(root).Stretch();
        root.AddComponent<eng::Image>().SetColor(Backdrop);
        auto& group = root.AddComponent<eng::AlphaGroup>();
        auto& popup = root.AddComponent<EditNamePopup>();
        view_layout::AddFades(root, group, 0.2f, popup);
        const eng::Vec2 size{900, 600};
        auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, size).GetObject();
        popup.SetTitleText(&Label(panel, "Title", "Your name", 64, TextOnLight, {0, 200}, {700, 110}));
        auto& box = Panel(panel, "Name", MenuArt::Current().DarkPanel(), {0, 40}, {720, 120});
        auto& text = Label(box.GetObject(), "Text", "", 48, TextOnDark, {0, 0}, {680, 100});
        auto& field = box.GetObject().AddComponent<eng::InputField>();
        field.SetTextComponent(&text);
        field.SetCharacterLimit(static_cast<int>(PlayerName::MaxLength));
        popup.SetInputField(&field);
        // Each button is 320 wide and 190 from the centre, which leaves a gap of 60 between the
        // two.
        auto& no = TextButton(panel, "Cancel", "Cancel", ButtonStyle::Secondary, {-190, -190}, {320, 130});
        popup.AddPopupButton(no.GetObject().AddComponent<PopupButton>(PopupResult::Cancel));
        auto& yes = TextButton(panel, "Save", "Save", ButtonStyle::Primary, {190, -190}, {320, 130});
        popup.AddPopupButton(yes.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
        return root;
    });
}

}  // namespace carrom
