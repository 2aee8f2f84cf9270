/*
 * Builds scene objects in code: the builders create a child under the object they are given, add
 * components, wire these to one another and return the part a caller goes on with. Popups take two
 * steps that meet in a key: RegisterTemplates puts template builders in the asset catalogue, and
 * Popups gives a scene's controller the names and the keys to find them by. Sounds and navigation
 * are looked up through the engine's services when called, and a missing one leaves the screen
 * working without it.
 */
#include "menus/road/RoadKit.h"

#include <cctype>
#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/core/IEventBus.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/ui/ViewLayout.h"
#include "menus/currency/CurrencyImage.h"
#include "menus/currency/CurrencyViewUpdater.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/notifications/NotificationsEngine.h"
#include "menus/popups/GamePopups.h"
#include "menus/profile/EditNamePopup.h"
#include "menus/road/RoadPopups.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {

using namespace menu_look;

void LevelUpPopup::Initialize(const LevelUpPopupData& data) {
    SetText("Level up!", "You reached level " + std::to_string(data.Level));
}

namespace road_kit {

// A throwing load and a load that returns no clip both end in a warning and a null result. Play
// accepts null, so callers can keep and pass on the result without a check.
std::shared_ptr<const AudioModel> Sound(const std::string& name) {
    auto file = eng::Engine::Current().Service<eng::AssetCatalog>().Root() / "sounds" / (name + ".wav");
    try {
        if (auto clip = eng::AudioClip::Load(file)) return std::make_shared<AudioModel>(clip, std::string("Effects"));
    } catch (const std::exception& e) {
        eng::EngineLog::Warning("The menus play without the sound " + name + ": " + e.what());
        return nullptr;
    }
    eng::EngineLog::Warning("The menus play without the sound " + name);
    return nullptr;
}

void Play(const std::shared_ptr<const AudioModel>& sound) {
    if (sound) SoundManager::Play(*sound, 1.0f);
}

std::shared_ptr<eng::Sprite> LeagueIcon(const LeagueInfo& league) {
    // The league's own icon wins. Without one the file name comes from the league's name in lower
    // case, so a league named "Gold" gives skins/cups/gold.svg.
    if (league.Icon()) return league.Icon();
    std::string name = league.Name();
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes outside ASCII.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return MenuArt::Current().Get("skins/cups/" + name + ".svg", 0, 256, 256);
}

void BindSceneServices(eng::Container& container) {
    // Nothing here asks for the listener, so NonLazy has it made with the container instead of at
    // a first request.
    container.BindInterfacesAndSelfTo<BackButtonListener, eng::IDisposable>().AsSingle().NonLazy();
    NotificationsEngine::BindTo(container);
}

eng::SceneObject& Canvas(eng::Scene& scene) {
    auto& camera = eng::SceneObject::Create("Main Camera", scene);
    camera.SetTag(std::string(eng::Camera::MainCameraTag));
    camera.AddComponent<eng::Camera>().SetBackgroundColor(ScreenBackground);
    auto& canvas = eng::SceneObject::Create("Canvas", scene);
    canvas.AddComponent<eng::Canvas>();
    return canvas;
}

namespace {

CurrencyView& Balance(eng::SceneObject& parent, const std::string& name, CurrencyType type, eng::Vec2 position) {
    auto& box = Panel(parent, name, MenuArt::Current().DarkPanel(), position, {400, 110}).GetObject();
    auto& icon = Centered(box, "Icon", {-150, 0}, {86, 86}).GetObject();
    icon.AddComponent<eng::Image>().SetPreserveAspect(true);
    auto& image = icon.AddComponent<CurrencyImage>();
    // Either card gets both pictures, so one builder serves coins and gems; the two differ only in
    // name, type and position.
    image.SetSprites(
        {{CurrencyType::Coins, MenuArt::Current().Coins()}, {CurrencyType::Gems, MenuArt::Current().Gems()}});
    auto& amount = Label(box, "Amount", "0", 50, TextOnDark, {10, 0}, {220, 90});
    auto& buy = TextButton(box, "Buy", "+", ButtonStyle::Primary, {150, 0}, {80, 80});
    auto& view = box.AddComponent<CurrencyView>();
    view.SetCurrencyType(type);
    view.AddImage(image);
    view.SetValueText(&amount);
    view.SetBuyButton(&buy);
    box.AddComponent<CurrencyViewUpdater>();
    return view;
}

eng::SceneObject& LevelUpTemplate(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("LevelUpPopup", parent);
    // Switched off before the other components are added, so the template stays hidden while it is
    // being wired.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<LevelUpPopup>();
    view_layout::AddFades(root, group, 0.2f, popup);
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, {900, 640}).GetObject();
    // Both texts are placeholders: Initialize replaces them each time the popup is given its data.
    popup.SetTitleText(&Label(panel, "Title", "Level up!", 72, TextOnLight, {0, 200}, {680, 110}));
    popup.SetDescriptionText(&Label(panel, "Description", "", 52, TextOnLightSecondary, {0, 30}, {780, 140}));
    auto& ok = TextButton(panel, "OK", "OK", ButtonStyle::Primary, {0, -210}, {380, 130});
    popup.AddPopupButton(ok.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
    return root;
}

}  // namespace

BalancePanel& Balances(eng::SceneObject& canvas, eng::Vec2 position) {
    auto& row = Centered(canvas, "Balances", position, {860, 120}).GetObject();
    auto& panel = row.AddComponent<BalancePanel>();
    // The cards are 400 wide and centred 220 to each side, so they span -420 to -20 and 20 to 420:
    // a gap of 40 between them, inside the row's 860.
    panel.SetViews(&Balance(row, "Coins", CurrencyType::Coins, {-220, 0}),
                   &Balance(row, "Gems", CurrencyType::Gems, {220, 0}));
    return panel;
}

PopupController& Popups(eng::SceneObject& canvas) {
    // The anchors run from corner to corner with no offsets, so the holder covers the whole canvas
    // at any screen size.
    auto& object = Element(canvas, "Popups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& popups = object.AddComponent<PopupController>();
    GamePopups::AddTo(popups);
    for (const char* name : {"ConversionPopup", "LevelUpPopup", "MissionNotificationPopup"})
        popups.AddPopup(name, GamePopups::KeyOf(name));
    popups.AddPopup(PopupController::ClassName<EditNamePopup>(), EditNamePopup::Key());
    return popups;
}

// Each registration is guarded by a look-up, so every scene build can call this again. QuitPopup
// stands for the whole of the game's set. The level-up is checked after that set has been
// registered, so a template the set brings is kept.
void RegisterTemplates() {
    auto& catalog = eng::AssetCatalog::Current();
    // The project usually registers the game's popups at start-up.
    if (!catalog.HasTemplate(GamePopups::KeyOf("QuitPopup"))) GamePopups::RegisterTemplates(catalog);
    if (!catalog.HasTemplate(EditNamePopup::Key())) EditNamePopup::RegisterTemplate(catalog);
    if (!catalog.HasTemplate(GamePopups::KeyOf("LevelUpPopup")))
        catalog.RegisterTemplate(GamePopups::KeyOf("LevelUpPopup"), &LevelUpTemplate);
}

eng::Button& IconButton(eng::SceneObject& parent, const std::string& name, const std::string& icon, eng::Vec2 position,
                        float size) {
    auto& button = Panel(parent, name, MenuArt::Current().Button(ButtonStyle::Secondary), position, {size, size});
    auto& image =
        Panel(button.GetObject(), "Icon", MenuArt::Current().Get(icon, 0, 128), {0, 0}, {size * 0.6f, size * 0.6f});
    // The icon covers the middle of the button and must not catch the press meant for the button
    // under it.
    image.SetRaycastTarget(false);
    return button.GetObject().AddComponent<eng::Button>();
}

// Takes the member to call, as in Navigate(&SceneNavigator::ToMainMenu), so one check for the
// project and its navigator serves every destination.
void Navigate(void (SceneNavigator::*move)()) {
    auto* project = eng::Engine::Current().FindService<eng::ProjectContext>();
    if (auto navigator = project ? project->GetContainer().TryGet<SceneNavigator>() : nullptr)
        (navigator.get()->*move)();
}

}  // namespace road_kit
}  // namespace carrom
