#include "season/ui/SeasonPopups.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "season/missions/ui/MissionNotificationPopup.h"
#include "season/ui/SeasonLook.h"

namespace carrom {
namespace {

using namespace menu_look;

constexpr float FadeSeconds = 0.2f;

// A toast at the top of the screen: nothing dims the game behind it and touches pass around it.
eng::SceneObject& BuildMissionNotification(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("MissionNotificationPopup", parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<MissionNotificationPopup>();
    view_layout::AddFades(root, group, FadeSeconds, popup);

    auto& panel = Element(root, "Panel", {0.5f, 1}, {0.5f, 1}, {0, -190}, {960, 240}).GetObject();
    auto& back = panel.AddComponent<eng::Image>();
    back.SetSprite(MenuArt::Current().RaisedPanel());
    back.SetType(eng::ImageType::Sliced);
    MissionNotificationPopup::Parts parts;
    parts.missionSign =
        season_look::Picture(panel, "Sign", season_look::PuckSign(), {-370, 0}, {150, 150}).GetComponent<eng::Image>();
    parts.missionAimText = &Label(panel, "Aim", "", 46, TextOnDark, {90, 50}, {700, 70}, eng::TextAlignment::Left);
    auto& barObject = Centered(panel, "Progress", {90, -45}, {700, 80}).GetObject();
    parts.progressBarObject = &barObject;
    parts.progressBar = &season_look::Bar(barObject, "Bar", {-90, 0}, {500, 44});
    parts.progressText = &Label(barObject, "Count", "", 42, TextOnDark, {260, 0}, {160, 70});
    parts.completeMark = &season_look::Picture(panel, "Complete", season_look::CompleteMark(), {90, -45}, {90, 90});
    auto& flash = Element(panel, "Flash", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject().AddComponent<eng::Image>();
    flash.SetColor({1, 1, 1, 0});
    flash.SetRaycastTarget(false);
    parts.whiteScreen = &flash;
    popup.SetParts(parts);
    popup.SetMissionSigns({season_look::PuckSign(), season_look::ListSign()});
    return root;
}

}  // namespace

const std::vector<std::string>& SeasonPopups::ClassNames() {
    static const std::vector<std::string> names{"MissionNotificationPopup"};
    return names;
}

void SeasonPopups::RegisterTemplates(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("MissionNotificationPopup"), BuildMissionNotification);
}

void SeasonPopups::AddTo(PopupController& controller) {
    for (const auto& name : ClassNames()) controller.AddPopup(name, GamePopups::KeyOf(name));
}

}  // namespace carrom
