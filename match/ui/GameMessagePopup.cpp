/*
 * Builds the notice's band and fills it with a message. The Setup overloads all end in the one
 * with a description and an alert flag, which sets the texts, shows or hides the description and
 * colours the lines. Build hands the popup its labels and lines, and Setup can then run again for
 * each new message.
 */
#include "match/ui/GameMessagePopup.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/animations/FadeAnimation.h"
#include "match/ui/ViewLayout.h"

namespace carrom {
using namespace view_layout;

GameMessagePopup& GameMessagePopup::Build(eng::SceneObject& parent, const std::string& name) {
    auto& root = eng::SceneObject::Create(name, &parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<GameMessagePopup>();

    auto& band = CenteredChild(root, "Band", {0, 0}, {1080, 300}).GetObject();
    auto& bandImage = band.AddComponent<eng::Image>();
    bandImage.SetColor({0.06f, 0.08f, 0.14f, 0.85f});
    bandImage.SetRaycastTarget(false);
    // The band is 300 high, so offsets of 150 and -150 put the two lines on its top and bottom
    // edges.
    for (float y : {150.0f, -150.0f}) {
        auto& line = CenteredChild(band, "Line", {0, y}, {1080, 6}).GetObject().AddComponent<eng::Image>();
        line.SetRaycastTarget(false);
        popup.AddLine(line);
    }
    auto& title = CenteredLabel(band, "Title", {0, 50}, {1000, 100}, 72);
    auto& description = CenteredLabel(band, "Description", {0, -60}, {1000, 80}, 44);
    popup.SetTitleText(&title);
    popup.SetDescriptionText(&description);
    // Kept here as well, so that Setup can switch the label's object on and off.
    popup._description = &description;

    AddFades(root, group, FadeSeconds, popup);
    return popup;
}

void GameMessagePopup::Setup(const std::string& title, bool isAlert) {
    // The empty description makes the full overload hide that label, even if an earlier message
    // had shown it.
    Setup(title, std::string(), isAlert);
}

void GameMessagePopup::Setup(const std::string& title, const std::string& description, bool isAlert) {
    SetText(title, description);
    if (eng::Text* text = _description.Get()) text->GetObject().SetActive(!description.empty());
    for (const auto& line : _lines)
        if (line) line->SetColor(isAlert ? _alertLineColor : _defaultLineColor);
}

void GameMessagePopup::Setup(const std::string& title, const std::string& description, GameMessageColor color) {
    // A colour other than Alert gives the default lines.
    Setup(title, description, color == GameMessageColor::Alert);
}

}  // namespace carrom
