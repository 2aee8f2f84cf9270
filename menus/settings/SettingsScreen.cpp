/*
 * Builds the settings panel in code: a stretched root with canvas and backdrop, the panel, the
 * view whose references are filled as the rows and buttons are made, and last the controller that
 * drives it. Only the Back transition is wired here; the controller binds the other buttons and
 * the switches when it is first shown. BuildOverlay puts the same build on a canvas with a popup
 * layer of its own, and BuildInto hands a match the function that opens it.
 */
#include "menus/settings/SettingsScreen.h"

#include <exception>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"

namespace carrom {

using namespace menu_look;

namespace {

// Over the scenes' screens and popups.
constexpr int OverlaySortOrder = 30;
// The panel over a match, whose banner at the foot is 150 reference pixels high.
constexpr float MatchPanelSqueeze = 0.9f;
// The full panel is 1700 high and reaches 850 below the middle. At 0.9 it is 1530 high, so with
// the lift it reaches only 765 - 100 = 665 below, while its top moves just from 850 to 865.
constexpr float MatchPanelLift = 100;

// A read that gives nothing and one that throws both end as an empty string, the second with a log
// line. A bad text therefore leaves its page blank but does not stop the screen from being built.
std::string ReadText(const std::filesystem::path& file) {
    try {
        return eng::RegularFile::Read(file, eng::FileCap::Config).value_or("");
    } catch (const std::exception& e) {
        eng::EngineLog::Error(std::string("A shipped text cannot be read: ") + e.what());
        return "";
    }
}

// The row keeps its height of 130 whatever the fit; only y is scaled, by the caller.
ToggleButton& ToggleRow(eng::SceneObject& panel, const std::string& name, const std::string& caption, float y) {
    auto& row = Panel(panel, name + "Row", MenuArt::Current().RaisedPanel(), {0, y}, {880, 130}).GetObject();
    Label(row, "Caption", caption, 46, TextOnDark, {-150, 0}, {520, 100}, eng::TextAlignment::Left);
    auto& switchObject = Centered(row, name + "Toggle", {300, 0}, {180, 90}).GetObject();
    auto& image = switchObject.AddComponent<eng::Image>();
    switchObject.AddComponent<eng::Button>();
    auto& toggle = switchObject.AddComponent<ToggleButton>();
    toggle.SetImage(&image);
    toggle.SetStates(MenuArt::Current().Get("ui/toggle-on.svg", 0, 180, 90),
                     MenuArt::Current().Get("ui/toggle-off.svg", 0, 180, 90));
    // A starting value only: the controller's BindToggle replaces it with the saved one. Without a
    // settings file the switch stays as set here.
    toggle.SetInitialValue(true);
    return toggle;
}

}  // namespace

SettingsViewController& SettingsScreen::Build(eng::SceneObject& parent, const std::filesystem::path& assetsFolder,
                                              SettingsFit fit) {
    // Scales positions and the panel's height, not the sizes of rows and buttons. The switches
    // stand 145 apart, so at 0.9 the step is 130.5 for rows 130 high; a squeeze below about 0.897
    // would make them overlap.
    auto y = [&fit](float at) { return at * fit.squeeze; };
    auto& root = Element(parent, "Settings", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    root.AddComponent<eng::Canvas>().SetSortingOrder(20);
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, fit.lift}, {1000, y(1700)}).GetObject();
    Label(panel, "Title", "Settings", 80, TextOnLight, {0, y(760)}, {800, 120});

    // The canvas is already on the root, so the view can find it when it is created; showing and
    // hiding would otherwise have to look it up.
    auto& view = root.AddComponent<SettingsView>();
    view._soundToggle = &ToggleRow(panel, "Sound", "Sound", y(590));
    view._musicToggle = &ToggleRow(panel, "Music", "Music", y(445));
    view._chatMessageToggle = &ToggleRow(panel, "Chat", "Chat messages", y(300));
    view._tapToPlaceStrikerToggle = &ToggleRow(panel, "TapToPlace", "Tap to place striker", y(155));
    view._showNotificationsWhilePlayingToggle = &ToggleRow(panel, "Notifications", "Notifications in game", y(10));

    auto& facebook = TextButton(panel, "FacebookButton", "Login", ButtonStyle::Primary, {-220, y(-160)}, {400, 120});
    view._facebookButton = &facebook;
    // The controller rewrites this caption on every show. It is found by the child's name, which
    // must stay the one TextButton gives its label.
    view._facebookButtonText = facebook.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
    view._languageButton =
        &TextButton(panel, "LanguageButton", "Language", ButtonStyle::Secondary, {220, y(-160)}, {400, 120});
    view._termsOfUseButton =
        &TextButton(panel, "TermsOfUseButton", "Terms of use", ButtonStyle::Secondary, {-220, y(-310)}, {400, 120});
    view._privacyPolicyButton =
        &TextButton(panel, "PrivacyPolicyButton", "Privacy policy", ButtonStyle::Secondary, {220, y(-310)}, {400, 120});
    view._supportButton =
        &TextButton(panel, "SupportButton", "Support", ButtonStyle::Primary, {0, y(-460)}, {500, 120});
    view._versionText = &Label(panel, "Version", "", 36, TextOnLightSecondary, {0, y(-600)}, {800, 60});
    view._termsOfUseText = ReadText(assetsFolder / "texts" / "terms-of-use.txt");
    view._privacyPolicyText = ReadText(assetsFolder / "texts" / "privacy-policy.txt");

    auto& controller = root.AddComponent<SettingsViewController>();
    controller.SetView(&view);
    auto& back = TextButton(panel, "BackButton", "Back", ButtonStyle::Danger, {0, y(-740)}, {360, 110});
    // The transition has no target controller. The back key takes the first transition in the
    // list, so it passes the same null target to TransitionTo.
    controller.AddTransition({&back, nullptr});
    // Switched off directly and not through HideAsync: the screen has not been shown, so there is
    // no back key entry to take back.
    root.GetComponent<eng::Canvas>()->SetEnabled(false);
    return controller;
}

SettingsViewController& SettingsScreen::BuildOverlay(eng::Scene& scene, const std::filesystem::path& assetsFolder,
                                                     SettingsFit fit) {
    auto& canvas = eng::SceneObject::Create("SettingsCanvas", scene);
    canvas.AddComponent<eng::Canvas>().SetSortOrder(OverlaySortOrder);
    auto& controller = Build(canvas, assetsFolder, fit);
    auto& popups =
        Element(canvas, "SettingsPopups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject().AddComponent<PopupController>();
    // The one popup this screen asks for, in ShowComingSoon.
    GamePopups::AddTo(popups, {"ComingSoonPopup"});
    // Construct resolves a popup controller only when none is set, and this call replaces one
    // already resolved, so the overlay's own is used whichever comes first.
    controller.SetPopupController(&popups);
    return controller;
}

std::function<void()> MatchSettingsOverlay::BuildInto(eng::Scene& scene) {
    // The match keeps a banner along the screen's foot: the panel stands shorter and higher, clear of it.
    return SettingsScreen::BuildOverlay(scene, eng::AssetCatalog::Current().Root(), {MatchPanelSqueeze, MatchPanelLift})
        .Opener();
}

}  // namespace carrom
