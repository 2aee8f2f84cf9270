/*
 * Registers the match's three popups with the popup controller. Each gets a template in the asset
 * catalog that builds its object tree in code, and the controller is given the class name together
 * with the template's key. The popups share one layout, made by BuildPopup: a backdrop, a panel
 * with two texts, and buttons that each carry a result. They differ in type, texts and number of
 * buttons.
 */
#include "match/ui/MatchPopups.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "match/ui/MatchPalette.h"
#include "match/ui/ViewLayout.h"

namespace carrom {
namespace {

using namespace view_layout;

// Without a sprite the image only takes the colour. With one, the colour tints the sprite, and
// slicing keeps its corners unstretched when the image is larger.
void Dress(eng::Image& image, const std::shared_ptr<eng::Sprite>& sprite, eng::Color color) {
    if (sprite) {
        image.SetSprite(sprite);
        image.SetType(eng::ImageType::Sliced);
    }
    image.SetColor(color);
}

eng::Button& PopupButtonOf(eng::SceneObject& panel, const std::string& name, const std::string& caption,
                           eng::Vec2 position, eng::Color color, const MatchPopupArt& art) {
    auto& object = CenteredChild(panel, name, position, {300, 120}).GetObject();
    Dress(object.AddComponent<eng::Image>(), art.button, color);
    auto& button = object.AddComponent<eng::Button>();
    CenteredLabel(object, "Caption", {0, 0}, {280, 100}, 44).SetText(caption);
    return button;
}

// A dimmed screen with a light panel: title, description and one or two result buttons.
template <class TPopup>
eng::SceneObject& BuildPopup(eng::SceneObject* parent, const std::string& name, const std::string& title,
                             const std::string& description, const std::string& yes, const std::string& no,
                             const MatchPopupArt& art) {
    auto& root = eng::SceneObject::Create(name, parent);
    // Switched off before the parts are added and returned that way, so a new popup stays unseen
    // until something activates it.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(palette::Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();

    auto& panel = CenteredChild(root, "Panel", {0, 0}, {860, 560}).GetObject();
    Dress(panel.AddComponent<eng::Image>(), art.panel, palette::LightPanel);
    auto& titleText = CenteredLabel(panel, "Title", {0, 170}, {780, 100}, 58);
    titleText.SetColor(palette::TextOnLight);
    auto& descriptionText = CenteredLabel(panel, "Description", {0, 40}, {780, 120}, 40);
    descriptionText.SetColor(palette::TextOnLightSecondary);
    popup.SetTitleText(&titleText);
    popup.SetDescriptionText(&descriptionText);
    popup.SetText(title, description);

    // An empty `no` means a notice with one centred button. With two, centres at -180 and 180 and
    // widths of 300 leave a gap of 60 between them.
    if (no.empty()) {
        auto& ok = PopupButtonOf(panel, "Yes", yes, {0, -170}, palette::Primary, art);
        popup.AddPopupButton(ok.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
    } else {
        // In the two-button form yes is the answer that leaves, so it takes the danger colour and
        // no takes the primary one.
        auto& leave = PopupButtonOf(panel, "Yes", yes, {-180, -170}, palette::Danger, art);
        popup.AddPopupButton(leave.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
        auto& stay = PopupButtonOf(panel, "No", no, {180, -170}, palette::Primary, art);
        popup.AddPopupButton(stay.GetObject().AddComponent<PopupButton>(PopupResult::No));
    }
    AddFades(root, group, 0.2f, popup);
    return root;
}

template <class TPopup>
void Add(PopupController& controller, const std::string& title, const std::string& description, const std::string& yes,
         const std::string& no, const MatchPopupArt& art) {
    const std::string key = "Match/" + PopupController::ClassName<TPopup>();
    auto& catalog = eng::AssetCatalog::Current();
    // The current catalog may already hold the key from an earlier registration. That template
    // then stays, with the texts and art it was given first, while the controller still gets its
    // entry below.
    if (!catalog.HasTemplate(key))
        catalog.RegisterTemplate(key, [=](eng::SceneObject* parent) -> eng::SceneObject& {
            return BuildPopup<TPopup>(parent, PopupController::ClassName<TPopup>(), title, description, yes, no, art);
        });
    controller.AddPopup(PopupController::ClassName<TPopup>(), key);
}

}  // namespace

void MatchPopups::Register(PopupController& controller, const Texts& texts, const MatchPopupArt& art) {
    Add<ExitMatchPopup>(controller, texts.exitTitle, texts.exitDescription, texts.yes, texts.no, art);
    // The empty string in place of a no caption selects the single-button form, whose one answer
    // is Yes.
    Add<GameLeavePopup>(controller, texts.leaveTitle, texts.leaveDescription, texts.ok, "", art);
    Add<GameLeaveOpponentPopup>(controller, texts.opponentLeftTitle, texts.opponentLeftDescription, texts.ok, "", art);
}

}  // namespace carrom
