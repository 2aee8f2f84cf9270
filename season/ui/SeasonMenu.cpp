#include "season/ui/SeasonMenu.h"

#include "engine/core/Scene.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "season/battlepass/ui/BattlePassButton.h"
#include "season/battlepass/ui/SeasonScreen.h"
#include "season/daily/ui/DailyRewardScreen.h"
#include "season/missions/ui/MissionButtonController.h"
#include "season/ui/SeasonLook.h"
#include "season/ui/SeasonPopups.h"

namespace carrom {

using namespace menu_look;

namespace {

eng::SceneObject& Indicator(eng::SceneObject& parent, eng::Vec2 position) {
    auto& dot = Centered(parent, "Indicator", position, {44, 44}).GetObject();
    auto& image = dot.AddComponent<eng::Image>();
    image.SetSprite(MenuArt::Current().Get("season/indicator.svg", 0, 64));
    image.SetRaycastTarget(false);
    return dot;
}

// A square button of the home page with a picture and a caption under it.
eng::Button& SideButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                        std::shared_ptr<eng::Sprite> picture, eng::Vec2 position) {
    auto& button = TextButton(parent, name, "", ButtonStyle::Secondary, position, {200, 170});
    auto& object = button.GetObject();
    season_look::Picture(object, "Picture", std::move(picture), {0, 20}, {96, 96})
        .GetComponent<eng::Image>()
        ->SetRaycastTarget(false);
    Label(object, "Caption", caption, 34, TextOnDark, {0, -55}, {190, 50});
    return button;
}

}  // namespace

SeasonMenu::Made SeasonMenu::Build(eng::SceneObject& home, eng::SceneObject& canvas, PopupController& popups,
                                   RewardController& rewards) {
    // The mission notice is listed by every scene of the road already.
    for (const auto& name : SeasonPopups::ClassNames())
        if (name != "MissionNotificationPopup") popups.AddPopup(name, GamePopups::KeyOf(name));
    Made made;

    auto& missions = SideButton(home, "Missions", "Missions", season_look::ListSign(), {-420, 330});
    auto& missionsMark = Indicator(missions.GetObject(), {80, 70});
    missions.GetObject().AddComponent<MissionButtonController>().SetParts(&missionsMark, &missions, &popups);

    auto& daily = SideButton(home, "DailyReward", "Daily", MenuArt::Current().Coins(), {420, 330});
    auto& dailyMark = Indicator(daily.GetObject(), {80, 70});

    // The season: its title, the time left and a mark while rewards wait.
    auto& season = TextButton(home, "Season", "", ButtonStyle::Secondary, {0, 10}, {620, 110});
    auto& seasonObject = season.GetObject();
    BattlePassButtonController::Parts parts;
    parts.button = &season;
    parts.title = &Label(seasonObject, "Title", "", 42, TextOnDark, {0, 20}, {560, 56});
    auto& timer = season_look::SeasonCountdown(seasonObject, "Ends in", 30, TextOnDarkSecondary, {0, -28}, {560, 46});
    parts.timer = &timer;
    parts.timerText = seasonObject.FindChild("TimeLeft")->GetComponent<eng::Text>();
    parts.pendingIndicator = &Indicator(seasonObject, {290, 35});
    seasonObject.AddComponent<BattlePassButtonController>().SetParts(parts);

    // The season's screens on a canvas of their own, over the pages and under the popups.
    auto& screens = eng::SceneObject::Create("SeasonCanvas", *canvas.GetScene());
    screens.AddComponent<eng::Canvas>().SetSortOrder(ScreensSortOrder);
    // Made by the main menu's one loader on first open.
    SeasonScreen::RegisterTemplate();

    auto& catalog = eng::AssetCatalog::Current();
    if (!catalog.HasTemplate(DailyRewardScreen::CellKey)) DailyRewardScreen::RegisterTemplates(catalog);
    static const eng::Template cell(DailyRewardScreen::CellKey, DailyRewardScreen::BuildCell);
    auto& dailyScreen = DailyRewardScreen::Build(screens, cell, &dailyMark);
    dailyScreen.SetRewardController(&rewards);
    made.dailyReward = &dailyScreen;
    auto* panel = dailyScreen.GetObject().FindChild("Panel");
    if (panel) {
        auto& back = CloseButton(*panel, {430, 770});
        back.OnClick().AddListener([&dailyScreen] { eng::Forget(dailyScreen.HideAsync()); });
        // The back key closes it as its cross does.
        dailyScreen.AddTransition(Transition(&back, nullptr));
    }
    daily.OnClick().AddListener([&dailyScreen] { eng::Forget(dailyScreen.ShowAsync()); });
    // The home button's mark follows the calendar, as the screen's own line does.
    eng::Ref<DailyRewardController> controllerRef(&dailyScreen);
    eng::Ref<eng::SceneObject> markRef(&dailyMark);
    dailyMark.SetActive(false);
    eng::EveryFrame(
        eng::FramePhase::Update,
        [controllerRef, markRef] {
            auto* controller = controllerRef.Get();
            auto* mark = markRef.Get();
            if (!controller || !mark || !controller->Service()) return;
            const bool on = controller->Service()->IsIndicatorOn();
            if (mark->ActiveSelf() != on) mark->SetActive(on);
        },
        eng::LifetimeOwner(markRef));
    return made;
}

}  // namespace carrom
