/*
 * Builds the season screen's object tree in code: the fixed panel once, and the stage rows and
 * reward cells through two templates that the controller instantiates on every refill. Each
 * builder creates children, gathers pointers to them in a Parts struct and hands that to the
 * component that drives them, so SetParts comes after the children exist. Creation order also
 * matters for looks, since later siblings are drawn over earlier ones.
 */
#include "season/battlepass/ui/SeasonScreenBuilder.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/road/RoadKit.h"
#include "season/battlepass/RewardCode.h"
#include "season/battlepass/ui/AddSeasonPointsDebugButton.h"
#include "season/battlepass/ui/SeasonRewardController.h"
#include "season/missions/ui/TimerTextAdaptiveView.h"
#include "season/ui/SeasonLook.h"

namespace carrom {

using namespace menu_look;

namespace {

constexpr float StageHeight = 230;

eng::Image& Sliced(eng::SceneObject& object, std::shared_ptr<eng::Sprite> sprite) {
    auto& image = object.AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    image.SetType(eng::ImageType::Sliced);
    return image;
}

}  // namespace

// The whole cell is the collect button; the children only dress it. The texts start empty and the
// optional pieces are filled or switched later by SeasonRewardController.
eng::SceneObject& SeasonScreenBuilder::BuildCell(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("Reward", parent);
    eng::RectTransform::Of(root).SetSizeDelta({190, 190});
    auto& element = root.AddComponent<eng::LayoutElement>();
    element.SetPreferredWidth(190);
    element.SetPreferredHeight(190);
    Sliced(root, MenuArt::Current().RaisedPanel());
    auto& button = root.AddComponent<eng::Button>();
    SeasonRewardController::Parts parts;
    // Premium cells stand on a gold-framed card of their reward's own colour; free cells keep the plain one.
    for (const char* type : {RewardCode::Coins, RewardCode::Gems, RewardCode::LuckyShot, RewardCode::Chest,
                             RewardCode::Avatar, RewardCode::Power}) {
        // One card per reward type, each stretched over the full cell and left inactive, so a cell
        // starts plain. They are made before the texts and icon to lie behind them, and ignore
        // raycasts so a press still reaches the cell's button.
        auto& background = Element(root, std::string("Premium") + type, {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
        Sliced(background, season_look::PremiumBackground(type)).SetRaycastTarget(false);
        auto& typeObject = background.AddComponent<RewardTypeObject>();
        typeObject.SetRewardType(type);
        background.SetActive(false);
        parts.rewardTypeBackgrounds.push_back(&typeObject);
    }
    parts.collectButton = &button;
    parts.kind = &Label(root, "Kind", "", 28, TextOnDarkSecondary, {0, 68}, {170, 40});
    auto& icon = season_look::Picture(root, "Icon", nullptr, {-45, 8}, {72, 72});
    icon.GetComponent<eng::Image>()->SetRaycastTarget(false);
    parts.icon = icon.GetComponent<eng::Image>();
    parts.amount = &Label(root, "Amount", "", 30, TextOnDark, {40, 8}, {112, 60});
    // Drawn like a button but without a Button component: a press here counts as a press on the
    // cell. The AlphaGroup gives the face and its caption one shared opacity.
    auto& get = Centered(root, "Get", {0, -62}, {150, 50}).GetObject();
    Sliced(get, MenuArt::Current().Button(ButtonStyle::Primary));
    Label(get, "Caption", "Get", 32, TextOnDark, {0, 0}, {150, 50});
    parts.getLabel = &get;
    parts.getLabelGroup = &get.AddComponent<eng::AlphaGroup>();
    // Covers everything made so far with a 60% dark tint, so the reward stays readable underneath.
    // The collected mark and the info button come after it and are not dimmed.
    auto& lock = Element(root, "Lock", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    lock.AddComponent<eng::Image>().SetColor({0.06f, 0.1f, 0.18f, 0.6f});
    parts.lock = &lock;
    parts.collectedMark = &season_look::Picture(root, "Collected", season_look::CompleteMark(), {62, -58}, {56, 56});
    // Where a chest cell writes no amount, over the lock so a locked chest still tells what it holds;
    // shown by chest cells only.
    auto& info = TextButton(root, "Info", "i", ButtonStyle::Secondary, {45, 8}, {56, 56});
    info.GetObject().SetActive(false);
    parts.infoButton = &info;
    root.AddComponent<SeasonRewardController>().SetParts(parts);
    return root;
}

// One row of the list: free rewards on the left, premium on the right, the stage number between
// them. The tracks span x -450 to -50 and 50 to 450, which leaves the 90-wide badge (-45 to 45)
// just enough room.
eng::SceneObject& SeasonScreenBuilder::BuildStage(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("Stage", parent);
    eng::RectTransform::Of(root).SetSizeDelta({900, StageHeight});
    auto& element = root.AddComponent<eng::LayoutElement>();
    element.SetPreferredWidth(900);
    element.SetPreferredHeight(StageHeight);
    StageController::Parts parts;
    auto track = [&](const char* name, float x) -> eng::SceneObject& {
        auto& container = Centered(root, name, {x, 0}, {400, 200}).GetObject();
        auto& row = container.AddComponent<eng::HorizontalLayout>();
        row.SetSpacing(12);
        row.SetChildAlignment(eng::UiAlignment::MiddleCenter);
        // The row only places the cells and never resizes them, so they keep their own 190 x 190.
        // Two cells with the spacing take 190 + 12 + 190 = 392 of the 400 available.
        row.SetChildControlWidth(false);
        row.SetChildControlHeight(false);
        row.SetChildForceExpandWidth(false);
        row.SetChildForceExpandHeight(false);
        return container;
    };
    parts.freeContainer = &track("Free", -250);
    parts.premiumContainer = &track("Premium", 250);
    auto& holder = Centered(root, "Level", {0, 0}, {90, 90}).GetObject();
    Sliced(holder, MenuArt::Current().Button(ButtonStyle::Secondary));
    parts.stageLevel = &Label(holder, "Number", "", 44, TextOnDark, {0, 0}, {90, 90});
    parts.levelHolder = &holder;
    // Made after the tracks and the badge so that it darkens them, and before the delimiter, which
    // keeps its full colour. It ignores raycasts, so the cells below can still be pressed.
    auto& shade = Element(root, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& shadeImage = shade.AddComponent<eng::Image>();
    shadeImage.SetColor({0.06f, 0.1f, 0.18f, 0.55f});
    shadeImage.SetRaycastTarget(false);
    parts.darkPlane = &shade;
    // Centred on the row's top edge: y = 230 / 2 = 115, so the 10-high line runs from 110 to 120,
    // between this stage and the one above it in the list.
    auto& delimiter = Centered(root, "Next", {0, StageHeight / 2}, {880, 10}).GetObject();
    delimiter.AddComponent<eng::Image>().SetColor({0.96f, 0.77f, 0.26f, 1});
    parts.delimiter = &delimiter;
    auto& stage = root.AddComponent<StageController>();
    stage.SetParts(parts);
    stage.SetSounds(road_kit::Sound("league_switch"), road_kit::Sound("slide"));
    return root;
}

// Made on the first call and kept for the whole run. The controller stores a plain pointer to it,
// so it must outlive every screen; the same holds for CellTemplate.
const eng::Template& SeasonScreenBuilder::StageTemplate() {
    static const eng::Template stage("season/Stage", BuildStage);
    return stage;
}

const eng::Template& SeasonScreenBuilder::CellTemplate() {
    static const eng::Template cell("season/Reward", BuildCell);
    return cell;
}

// `popups` may be null, as when the loader builds the screen; the controller's Construct then
// looks for one in its resolver.
SeasonScreenController& SeasonScreenBuilder::Build(eng::SceneObject& canvas, PopupController* popups) {
    auto& screen = Element(canvas, "SeasonScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // The object stays active with only its canvas off, so the screen exists but isn't drawn yet.
    screen.AddComponent<eng::Canvas>().SetEnabled(false);
    auto& view = screen.AddComponent<SeasonScreenView>();
    SeasonScreenView::Parts parts;
    auto& panel = Panel(screen, "Panel", MenuArt::Current().DarkPanel(), {0, 0}, {1000, 1760}).GetObject();
    // The season's emblem, then its name, clear of the buttons on the right.
    parts.seasonIcon = season_look::Picture(panel, "SeasonIcon", season_look::SeasonIcon(), {-425, 795}, {100, 100})
                           .GetComponent<eng::Image>();
    // The title's box ends at x = -140 + 220 = 80, short of the Missions button, which starts at
    // 235 - 135 = 100. Widening either one uses up that gap.
    parts.seasonTitle = &Label(panel, "Title", "", 52, TextOnDark, {-140, 800}, {440, 90}, eng::TextAlignment::Left);
    // The countdown has a container of its own so that it can be hidden whole once no time is
    // left.
    auto& timeLeft = Centered(panel, "TimeLeft", {-190, 720}, {500, 60}).GetObject();
    auto& timer = season_look::SeasonCountdown(timeLeft, "Ends in", 36, TextOnDarkSecondary, {0, 0}, {500, 60});
    parts.timer = &timer;
    parts.timeLeftContainer = &timeLeft;
    auto& badge = Centered(panel, "Stage", {-390, 620}, {110, 110}).GetObject();
    Sliced(badge, MenuArt::Current().Button(ButtonStyle::Secondary));
    parts.stage = &Label(badge, "Number", "", 52, TextOnDark, {0, 0}, {110, 110});
    parts.stageHolder = &badge;
    parts.pointsSlider = &season_look::Bar(panel, "Points", {20, 620}, {600, 50});
    parts.progressText = &Label(panel, "Progress", "", 40, TextOnDark, {400, 620}, {200, 60});
    auto& missions = TextButton(panel, "Missions", "Missions", ButtonStyle::Secondary, {235, 790}, {270, 100});
    auto& close = CloseButton(panel, {440, 795});
    parts.missionsButton = &missions;
    auto& info = TextButton(panel, "Info", "?", ButtonStyle::Secondary, {440, 700}, {90, 90});
    parts.infoButton = &info;
    auto& premium = TextButton(panel, "GetPremium", "", ButtonStyle::Primary, {235, 700}, {300, 80});
    Label(premium.GetObject(), "Caption", "Get Premium", 38, TextOnDark, {0, 0}, {290, 70});
    parts.purchasePremiumButton = &premium;
    Label(panel, "FreeTrack", "Free", 40, TextOnDarkSecondary, {-250, 530}, {300, 60});
    Label(panel, "PremiumTrack", "Premium", 40, TextOnDarkSecondary, {250, 530}, {300, 60});

    // The list covers y from -770 to 490, right below the track captions, whose boxes end at 500.
    // The captions' x of -250 and 250 match the tracks in BuildStage.
    auto& scroll = season_look::VerticalList(panel, "List", {0, -140}, {940, 1260}, 10);
    parts.seasonScroll = &scroll;
    parts.contentTransform = &scroll.Content()->GetObject();
    // A fully transparent image over the whole panel, made after the list and buttons so it lies
    // above them. UnlockLevelsAsync switches it on to keep touches off while stages unlock.
    auto& block = Element(panel, "Block", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    block.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    block.SetActive(false);
    parts.block = &block;
    view.SetParts(parts);

    auto& controller = screen.AddComponent<SeasonScreenController>();
    controller.SetView(&view);
    controller.SetTemplates(&StageTemplate(), &CellTemplate());
    controller.SetPopupController(popups);
    controller.ListenToTimer(timer);
    // Capturing the local reference binds to the component itself, not to this function's stack.
    // The buttons are children of the object that holds the controller.
    missions.OnClick().AddListener([&controller] { controller.OnMissionsButtonListener(); });
    info.OnClick().AddListener([&controller] { controller.OnInfoButtonListener(); });
    premium.OnClick().AddListener([&controller] { controller.OnPurchasePremiumButtonListener(); });
    // A developer's button that adds points, kept hidden in the game.
    auto& addPoints = TextButton(panel, "AddPoints", "", ButtonStyle::Secondary, {-390, 530}, {140, 70});
    auto& debug = addPoints.GetObject().AddComponent<AddSeasonPointsDebugButton>();
    debug.SetParts(&addPoints, &Label(addPoints.GetObject(), "Amount", "", 34, TextOnDark, {0, 0}, {130, 60}));
    debug.SetPointsAmount(50);
    addPoints.OnClick().AddListener([&debug] { debug.OnClick(); });
    // The cross and the back key both close the screen.
    controller.AddTransition(Transition(&close, nullptr));
    controller.AddTransitionButton(&close, nullptr);
    return controller;
}

}  // namespace carrom
