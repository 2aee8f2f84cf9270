/*
 * Builds the options menu in code: a dimming backdrop over the parent, a panel on it and three
 * buttons. The settings and exit buttons are only stored on the view, for OptionController to wire
 * up, while the close button is handed to the popup base.
 */
#include "match/ui/OptionView.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/animations/FadeAnimation.h"
#include "match/ui/ViewLayout.h"

namespace carrom {
namespace {

using namespace view_layout;

// The button is a flat coloured image with a caption child of the same size.
eng::Button& MenuButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                        eng::Vec2 position, eng::Vec2 size, eng::Color color) {
    auto& object = CenteredChild(parent, name, position, size).GetObject();
    object.AddComponent<eng::Image>().SetColor(color);
    auto& button = object.AddComponent<eng::Button>();
    auto& label = CenteredChild(object, "Caption", {0, 0}, size).GetObject().AddComponent<eng::Text>();
    label.SetText(caption);
    label.SetFontSize(44);
    label.SetColor({1, 1, 1, 1});
    label.SetAlignment(eng::TextAlignment::Center);
    // The caption covers the whole button, so it must not take the touches meant for it.
    label.SetRaycastTarget(false);
    return button;
}

}  // namespace

OptionView& OptionView::Build(eng::SceneObject& parent, const std::string& name) {
    auto& root = eng::SceneObject::Create(name, &parent);
    // Switched off before its components are added, so the half-built menu is not shown.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor({0.05f, 0.07f, 0.12f, 0.55f});
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& view = root.AddComponent<OptionView>();

    auto& panel = CenteredChild(root, "Panel", {0, 0}, {640, 520}).GetObject();
    panel.AddComponent<eng::Image>().SetColor({0.97f, 0.96f, 0.92f, 1});
    // With heights of 120 at 80 and -80, the two entries span 20 to 140 and -140 to -20, which
    // leaves a gap of 40 between them.
    view.SetSettingsButton(&MenuButton(panel, "Settings", "Settings", {0, 80}, {440, 120}, {0.27f, 0.5f, 0.78f, 1}));
    view.SetExitButton(&MenuButton(panel, "Exit", "Exit", {0, -80}, {440, 120}, {0.85f, 0.33f, 0.3f, 1}));
    // The 90-unit square centred at (260, 200) ends at 305 and 245, 15 units inside the panel's
    // right and top edges at 320 and 260.
    view.AddCloseButton(MenuButton(panel, "Close", "X", {260, 200}, {90, 90}, {0.45f, 0.5f, 0.6f, 1}));

    AddFades(root, group, FadeSeconds, view);
    return view;
}

}  // namespace carrom
