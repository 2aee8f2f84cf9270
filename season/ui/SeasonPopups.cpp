/*
 * Builds the season's popups in code and registers each builder as a template in the asset
 * catalog. A builder makes a hidden root through PopupRoot, lays out a panel with its labels and
 * buttons, and hands pointers to those parts to the popup component, which drives them from then
 * on. BuildStageReward and Question hold the layouts that several popups share; their callers find
 * the panel again by the child name "Panel". A popup's class name ties it all together:
 * GamePopups::KeyOf turns it into the key used both to register the template and to list the popup
 * in a controller.
 */
#include "season/ui/SeasonPopups.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupButton.h"
#include "match/ui/ViewLayout.h"
#include "menus/currency/BalancePanel.h"
#include "menus/currency/CurrencyImage.h"
#include "menus/currency/CurrencyView.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/RoadKit.h"
#include "menus/timers/TimerObject.h"
#include "season/battlepass/ui/ChestInfoPopup.h"
#include "season/battlepass/ui/PremiumOfferController.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/SeasonScreenBuilder.h"
#include "season/battlepass/ui/StageRewardPopup.h"
#include "season/missions/ui/MissionNotificationPopup.h"
#include "season/missions/ui/MissionsPopup.h"
#include "season/missions/ui/ProgressButtonController.h"
#include "season/missions/ui/ReplaceMissionPopup.h"
#include "season/missions/ui/TimerTextAdaptiveView.h"
#include "season/ui/SeasonLook.h"

namespace carrom {
namespace {

using namespace menu_look;

constexpr float FadeSeconds = 0.2f;
// Where a mission slot's heading rests.
constexpr float SlotTitleX = 10;

// A popup's root over the whole screen, fading in and out; `backdrop` dims what is behind it.
template <class TPopup>
TPopup& PopupRoot(eng::SceneObject* parent, const std::string& name, bool backdrop) {
    // The root is switched off before it gets its components, so the popup stays out of sight
    // while its builder fills it. The alpha group comes before the fades because AddFades works on
    // it.
    auto& root = eng::SceneObject::Create(name, parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    if (backdrop) root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();
    view_layout::AddFades(root, group, FadeSeconds, popup);
    return popup;
}

// A toast at the top of the screen: nothing dims the game behind it and touches pass around it.
eng::SceneObject& BuildMissionNotification(eng::SceneObject* parent) {
    auto& popup = PopupRoot<MissionNotificationPopup>(parent, "MissionNotificationPopup", false);
    eng::SceneObject& root = popup.GetObject();

    // Anchored to the middle of the top edge, the toast keeps its distance from the top on a
    // screen of any height.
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
    // The mark has the same centre as the progress block, so the two would overlap if shown
    // together. The block is passed as one object, which lets the bar and its count be hidden in
    // one step.
    parts.completeMark = &season_look::Picture(panel, "Complete", season_look::CompleteMark(), {90, -45}, {90, 90});
    // The flash covers the whole panel, starts fully clear and takes no touches.
    auto& flash = Element(panel, "Flash", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject().AddComponent<eng::Image>();
    flash.SetColor({1, 1, 1, 0});
    flash.SetRaycastTarget(false);
    parts.whiteScreen = &flash;
    popup.SetParts(parts);
    // The order is puck first, list second, the same as Slot gives to SetIcons.
    popup.SetMissionSigns({season_look::PuckSign(), season_look::ListSign()});
    return root;
}

// Any type other than Coins gets the gem icon. The returned view serves twice in the missions
// popup: the balance panel is given it, and its transform is where a slot's coins or gems fly to.
CurrencyView& Balance(eng::SceneObject& parent, const std::string& name, CurrencyType type, eng::Vec2 position) {
    auto& back = Panel(parent, name, MenuArt::Current().DarkPanel(), position, {240, 90}).GetObject();
    season_look::Picture(back, "Icon",
                         type == CurrencyType::Coins ? MenuArt::Current().Coins() : MenuArt::Current().Gems(), {-75, 0},
                         {64, 64});
    auto& view = back.AddComponent<CurrencyView>();
    view.SetCurrencyType(type);
    view.SetValueText(&Label(back, "Value", "0", 40, TextOnDark, {35, 0}, {150, 80}, eng::TextAlignment::Left));
    return view;
}

// One amount of a slot's reward with its icon, at `x` on the reward row; `flights` holds the icons
// that fly off from it as the reward is collected (none for a block that does not fly).
PrizeBlock& Prize(eng::SceneObject& section, eng::SceneObject* flights, const std::string& name,
                  std::shared_ptr<eng::Sprite> icon, float x) {
    constexpr float RowY = -115;
    auto& block = Centered(section, name, {x, RowY}, {140, 60}).GetObject();
    // The sprite is copied rather than moved, since the flying icons below need it again.
    season_look::Picture(block, "Icon", icon, {-40, 0}, {52, 52});
    auto& prize = block.AddComponent<PrizeBlock>();
    prize.SetPrizeAmountText(&Label(block, "Amount", "", 32, TextOnDark, {28, 0}, {84, 56}, eng::TextAlignment::Left));
    if (flights) {
        // The container lies exactly over the block's icon, which sits 40 to the left of the
        // block's centre: for coins at x = -350 both are at -390. This holds because the mission
        // section and `flights` are both stretched over the same slot, so their coordinates agree.
        auto& container = Centered(*flights, name, {x - 40, RowY}, {10, 10}).GetObject();
        std::vector<eng::Ref<eng::SceneObject>> icons;
        // Five icons form a loose cluster of three and two, 24 apart. The integer division picks
        // the row: i = 2 lands at (24, -12) and i = 4 at (0, 12).
        for (int i = 0; i < 5; ++i)
            icons.emplace_back(season_look::Picture(container, "Icon", icon,
                                                    {float(i % 3) * 24 - 24, float(i / 3) * 24 - 12}, {52, 52}));
        prize.SetContainer(&container);
        prize.SetObjectsToMove(std::move(icons));
        // Out of sight until a collection sends the icons off, also for an amount never shown.
        container.SetActive(false);
    }
    return prize;
}

// Where a slot's rewards fly to: the popup's balances and its missions chest.
struct FlightTargets {
    eng::Transform* coins = nullptr;
    eng::Transform* gems = nullptr;
    eng::Transform* points = nullptr;
};

// Builds one mission slot from three layers, each stretched over the same panel: the mission
// itself, the wait for the next one, and the icons in flight. The view receives all their parts at
// the end and switches between them. `index` is the slot's number from 0, used for its name and
// told to the view.
MissionContainerView& Slot(eng::SceneObject& parent, int index, float y, const FlightTargets& targets) {
    auto& root =
        Panel(parent, "Slot" + std::to_string(index), MenuArt::Current().RaisedPanel(), {0, y}, {940, 330}).GetObject();
    MissionContainerView::Parts parts;
    auto& mission = Element(root, "Mission", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    parts.missionContainer = &mission;
    parts.icon = season_look::Picture(mission, "Icon", season_look::PuckSign(), {-370, 40}, {140, 140})
                     .GetComponent<eng::Image>();
    parts.completionMark = &season_look::Picture(mission, "Mark", season_look::CompleteMark(), {-320, -10}, {64, 64});
    // The heading slides in from off the panel's left edge to its place: one line between the icon and
    // the swap button, long enough for "Play with a Legendary striker".
    auto& title = Centered(mission, "Title", {SlotTitleX, 110}, {560, 70}).GetObject();
    parts.title = &title;
    parts.missionAimText = &Label(title, "Aim", "", 34, TextOnDark, {0, 0}, {560, 70}, eng::TextAlignment::Left);
    // The heading must stay on one line, as a second would not fit its 70 high box.
    parts.missionAimText->SetWrapping(false);
    parts.reloadButton = &TextButton(mission, "Replace", "Swap", ButtonStyle::Secondary, {370, 115}, {150, 70});
    auto& description =
        Label(mission, "Description", "", 30, TextOnDarkSecondary, {60, 40}, {660, 60}, eng::TextAlignment::Left);
    parts.descriptionText = &description;
    parts.progressBar = &season_look::Bar(mission, "Bar", {-20, -40}, {500, 44});
    parts.progressText = &Label(mission, "Count", "", 38, TextOnDark, {290, -40}, {140, 60});
    // The button sits in a holder of its own, and the view is given both, so the holder can be
    // shown or moved without touching the button.
    auto& collectObject = Centered(mission, "CollectObject", {330, -100}, {220, 90}).GetObject();
    parts.collectButtonObject = &collectObject;
    parts.collectButton = &TextButton(collectObject, "Collect", "Collect", ButtonStyle::Primary, {0, 0}, {220, 90});

    auto& waiting = Element(root, "Waiting", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    parts.nextMissionContainer = &waiting;
    // Countdown puts the timer on `waiting` itself and adds the text view as its first listener.
    // The progress bar below joins the same timer, so the text and the bar follow one clock.
    auto& timer = season_look::Countdown(waiting, "Next mission in", 44, TextOnDark, {0, 90}, {840, 70});
    parts.timer = &timer;
    auto& regain = waiting.AddComponent<TimerProgressBar>();
    regain.SetSlider(&season_look::Bar(waiting, "Bar", {0, 30}, {600, 36}));
    timer.AddListener(regain);
    parts.nextMissionProgressBar = &regain;
    parts.nextMissionButton =
        &TextButton(waiting, "NextMission", "Open now", ButtonStyle::Secondary, {0, -70}, {360, 110});
    // The mission layer stays on and the waiting layer starts off, because both fill the whole
    // slot and would otherwise be drawn over each other.
    waiting.SetActive(false);

    // The flying icons sit outside the mission section, so that its exit does not take them along.
    auto& flights = Element(root, "Flights", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // The blocks are 140 wide and 140 apart, so they stand edge to edge: coins cover -420 to -280,
    // gems -280 to -140. A fifth amount at 210 would run into the collect button, whose left edge
    // is at 220.
    parts.prizeCoins = &Prize(mission, &flights, "Coins", MenuArt::Current().Coins(), -350);
    parts.prizeGems = &Prize(mission, &flights, "Gems", MenuArt::Current().Gems(), -210);
    parts.prizeXP = &Prize(mission, &flights, "MP", season_look::MissionPoint(), -70);
    // This amount does not fly: it gets no flight icons, and so no target below.
    parts.prizeCP = &Prize(mission, nullptr, "CP", season_look::SeasonIcon(), 70);
    parts.prizeCoins->SetTargetTransform(targets.coins);
    parts.prizeGems->SetTargetTransform(targets.gems);
    parts.prizeXP->SetTargetTransform(targets.points);
    // The setter takes the sound itself, so the result of the lookup is tested before it is
    // dereferenced. The sounds further down are passed on as the lookup returned them.
    if (auto sound = road_kit::Sound("coin")) parts.prizeXP->SetCollectionAudioModel(*sound);

    auto& view = root.AddComponent<MissionContainerView>();
    // At -1500 the 560 wide heading ends at -1220, well beyond the panel's left edge at -470. The
    // end offset has to be the x the heading was built at, which is why both use SlotTitleX.
    view.TitleStartOffset = -1500;
    view.TitleEndOffset = SlotTitleX;
    view.SetTitleSounds(road_kit::Sound("slide"), road_kit::Sound("slide"));
    view.SetSectionSounds(road_kit::Sound("click"), road_kit::Sound("click"));
    view.SetProgressSound(road_kit::Sound("tick"));
    view.SetParts(parts);
    view.SetIndex(index);
    view.SetIcons(season_look::PuckSign(), season_look::ListSign());
    // A developer's button, kept hidden in the game.
    auto& progress = TextButton(root, "ProgressButton", "+1", ButtonStyle::Secondary, {-420, 115}, {80, 70});
    progress.GetObject().AddComponent<ProgressButtonController>().SetParts(&view, &progress);
    return view;
}

eng::SceneObject& BuildMissionsPopup(eng::SceneObject* parent) {
    auto& popup = PopupRoot<MissionsPopup>(parent, "MissionsPopup", true);
    eng::SceneObject& root = popup.GetObject();

    auto& panel = Panel(root, "Panel", MenuArt::Current().DarkPanel(), {0, -20}, {1000, 1720}).GetObject();
    auto& title = Label(panel, "Title", "Missions", 64, TextOnDark, {-280, 780}, {360, 100}, eng::TextAlignment::Left);
    popup.SetTitleText(&title);
    popup.AddCloseButton(CloseButton(panel, {460, 820}));
    auto& balances = panel.AddComponent<BalancePanel>();
    // The two balances are 240 wide, so coins cover -80 to 160 and gems 170 to 410, which leaves
    // the corner free for the close button.
    balances.SetViews(&Balance(panel, "Coins", CurrencyType::Coins, {40, 780}),
                      &Balance(panel, "Gems", CurrencyType::Gems, {290, 780}));

    // The missions chest: its picture, its bar and count, and the open button once full.
    auto& chestRow = Panel(panel, "Chest", MenuArt::Current().RaisedPanel(), {0, 560}, {940, 230}).GetObject();
    PrizeContainerView::Parts chest;
    auto& chestHolder = Centered(chestRow, "ChestHolder", {-360, 0}, {170, 170}).GetObject();
    chest.chestContainer = &chestHolder;
    chest.glow = season_look::Picture(chestHolder, "Glow", MenuArt::Current().Get("ui/highlight.svg", 0, 256), {0, 0},
                                      {210, 210})
                     .GetComponent<eng::Image>();
    chest.glow->SetRaycastTarget(false);
    // All three kinds use one picture on one spot and are told apart by colour alone: bronze is
    // left as drawn, silver and gold are tinted below. The chest view is given all three to choose
    // from.
    chest.bronzeChest = &season_look::Picture(chestHolder, "Bronze", season_look::Chest(), {0, 0}, {170, 170});
    chest.silverChest = &season_look::Picture(chestHolder, "Silver", season_look::Chest(), {0, 0}, {170, 170});
    chest.goldChest = &season_look::Picture(chestHolder, "Gold", season_look::Chest(), {0, 0}, {170, 170});
    chest.silverChest->GetComponent<eng::Image>()->SetColor({0.82f, 0.86f, 0.92f, 1});
    chest.goldChest->GetComponent<eng::Image>()->SetColor({1, 0.86f, 0.4f, 1});
    Label(chestRow, "Caption", "Missions chest", 40, TextOnDark, {0, 60}, {420, 60}, eng::TextAlignment::Left);
    chest.slider = &season_look::Bar(chestRow, "Bar", {0, -20}, {420, 44});
    chest.progressText = &Label(chestRow, "Count", "", 38, TextOnDark, {0, -80}, {300, 60});
    auto& frame = Centered(chestRow, "Open", {340, 0}, {220, 110}).GetObject();
    chest.frame = &frame;
    // Where a collected mission's points fly to: the chest, whichever picture shows.
    auto& pointsTarget = Centered(chestHolder, "PointsTarget", {0, 0}, {10, 10}).GetObject();
    chest.collectChestButton = &TextButton(frame, "OpenChest", "Open", ButtonStyle::Primary, {0, 0}, {220, 110});
    auto& chestView = chestRow.AddComponent<PrizeContainerView>();
    chestView.SetParts(chest);

    std::vector<MissionContainerView*> slots;
    // SetViews must have run before this, since the results of GetView are dereferenced at once.
    const FlightTargets targets{&balances.GetView(CurrencyType::Coins)->GetTransform(),
                                &balances.GetView(CurrencyType::Gems)->GetTransform(), &pointsTarget.GetTransform()};
    // The slots are centred at y = 230, -120 and -470. At 330 high this leaves 20 between them,
    // and the first one's top at 395 stays 50 below the chest row.
    for (int i = 0; i < 3; ++i) slots.push_back(&Slot(panel, i, 230 - 350.f * float(i), targets));
    popup.SetParts(std::move(slots), &chestView, &balances);
    popup.HeaderStartOffset = SlotTitleX;
    popup.SetShowTitleSound(road_kit::Sound("slide"));
    popup.SetCoinsSound(road_kit::Sound("coins"));
    return root;
}

// A claimed season reward: an ivory panel with what it gives and one Collect button; every way of
// closing grants it.
template <class TPopup>
eng::SceneObject& BuildStageReward(eng::SceneObject* parent, const std::string& name, bool currencyIcon) {
    auto& popup = PopupRoot<TPopup>(parent, name, true);
    eng::SceneObject& root = popup.GetObject();
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, {900, 640}).GetObject();
    popup.SetTitleText(&Label(panel, "Title", "", 64, TextOnLight, {0, 220}, {680, 110}));
    popup.SetDescriptionText(&Label(panel, "Description", "", 60, TextOnLight, {60, 20}, {600, 120}));
    if (currencyIcon) {
        auto& icon = Centered(panel, "Icon", {-300, 20}, {140, 140}).GetObject();
        // No sprite is set here. CurrencyImage holds one for each currency, and the view that
        // shows the amount is linked to it.
        icon.AddComponent<eng::Image>().SetPreserveAspect(true);
        auto& image = icon.AddComponent<CurrencyImage>();
        image.SetSprites(
            {{CurrencyType::Coins, MenuArt::Current().Coins()}, {CurrencyType::Gems, MenuArt::Current().Gems()}});
        auto& view = icon.AddComponent<CurrencyView>();
        view.AddImage(image);
        popup.SetAmountView(&view);
    }
    if constexpr (std::is_same_v<TPopup, CoinsRewardPopup>)
        popup.SetCollectSound(road_kit::Sound("coins"));
    else if constexpr (std::is_same_v<TPopup, GemsRewardPopup> || std::is_same_v<TPopup, LuckyShotRewardPopup>)
        popup.SetCollectSound(road_kit::Sound("coin"));
    auto& collect = TextButton(panel, "Collect", "Collect", ButtonStyle::Primary, {0, -210}, {380, 130});
    // Collect closes with the result Yes, while the cross is registered separately as a close
    // button.
    popup.AddPopupButton(collect.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
    popup.AddCloseButton(CloseButton(panel, {410, 280}));
    return root;
}

// A season reward shown by its picture (an avatar, a chest); every way of closing grants it.
template <class TPopup>
eng::SceneObject& BuildPictureReward(eng::SceneObject* parent, const std::string& name) {
    auto& root = BuildStageReward<TPopup>(parent, name, false);
    // The type of `root` depends on TPopup here, so the compiler needs the word `template` to read
    // the angle bracket as an argument list.
    auto& popup = *root.template GetComponent<TPopup>();
    auto& panel = *root.FindChild("Panel");
    // The picture starts without a sprite, and its image is handed to the popup to fill.
    auto& picture = season_look::Picture(panel, "Picture", nullptr, {-290, 20}, {170, 170});
    auto* image = picture.template GetComponent<eng::Image>();
    // Only the matching setter is compiled, so the avatar popup needs no SetChestPicture. Any
    // other type used with this template must have it.
    if constexpr (std::is_same_v<TPopup, AvatarRewardPopup>)
        popup.SetAvatarImage(image);
    else
        popup.SetChestPicture(image);
    return root;
}

// Lucky shots are shown by the golden striker they are played with, where the other rewards show theirs.
eng::SceneObject& BuildLuckyShotReward(eng::SceneObject* parent) {
    auto& root = BuildStageReward<LuckyShotRewardPopup>(parent, "LuckyShotRewardPopup", false);
    // The picture is the same for every such reward, so it is set here and the popup is not told
    // about it.
    season_look::Picture(*root.FindChild("Panel"), "Picture", season_look::LuckyShot(), {-290, 20}, {170, 170});
    return root;
}

// A question panel: title, a line or two of text, and the popup's own buttons placed by `buttons`.
template <class TPopup>
eng::SceneObject& Question(eng::SceneObject* parent, const std::string& name, const std::string& title,
                           const std::string& description, eng::Vec2 size, float descriptionY = 30) {
    auto& popup = PopupRoot<TPopup>(parent, name, true);
    eng::SceneObject& root = popup.GetObject();
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, size).GetObject();
    popup.SetTitleText(&Label(panel, "Title", title, 60, TextOnLight, {0, size.y / 2 - 100}, {size.x - 220, 100}));
    popup.SetDescriptionText(
        &Label(panel, "Description", description, 44, TextOnLightSecondary, {0, descriptionY}, {size.x - 120, 170}));
    popup.AddCloseButton(CloseButton(panel, {size.x / 2 - 50, size.y / 2 - 40}));
    return root;
}

eng::SceneObject& BuildReplaceMission(eng::SceneObject* parent) {
    auto& root = Question<ReplaceMissionPopup>(parent, "ReplaceMissionPopup", "Replace mission", "", {900, 620});
    auto& panel = *root.FindChild("Panel");
    // Both buttons have the same place and size, so just one of them can be on view at a time. The
    // popup is given both, along with the price label.
    auto& ads = TextButton(panel, "Ads", "Watch video", ButtonStyle::Primary, {0, -190}, {420, 130});
    auto& gems = TextButton(panel, "Gems", "", ButtonStyle::Primary, {0, -190}, {420, 130});
    season_look::Picture(gems.GetObject(), "Gem", MenuArt::Current().Gems(), {90, 0}, {70, 70});
    // The price is aligned right and its box ends at x = 45, with the gem's left edge at 55. The
    // number therefore stays 10 from its gem however many digits it has.
    auto& price = Label(gems.GetObject(), "Price", "", 52, TextOnDark, {-55, 0}, {200, 90}, eng::TextAlignment::Right);
    root.GetComponent<ReplaceMissionPopup>()->SetParts(&ads, &gems, &price);
    return root;
}

eng::SceneObject& BuildExtraPoints(eng::SceneObject* parent) {
    auto& root = Question<ExtraPointsPopup>(parent, "ExtraPointsPopup", "", "", {900, 640});
    auto& panel = *root.FindChild("Panel");
    root.GetComponent<ExtraPointsPopup>()->SetPointsSound(road_kit::Sound("coin"));
    root.GetComponent<ExtraPointsPopup>()->SetWatchButton(
        &TextButton(panel, "Watch", "Watch video", ButtonStyle::Primary, {0, -200}, {420, 130}));
    return root;
}

eng::SceneObject& BuildPurchasePremium(eng::SceneObject* parent) {
    // The text is raised to 260 so that it ends at 175, above the strip of rewards, whose top is
    // at 145.
    auto& root = Question<PurchasePremiumPopup>(parent, "PurchasePremiumPopup", "Premium Pass",
                                                "Every premium reward of the season", {1000, 900}, 260);
    auto& panel = *root.FindChild("Panel");
    auto& strip = Panel(panel, "Rewards", MenuArt::Current().DarkPanel(), {0, 20}, {900, 250}).GetObject();
    auto& scroll = season_look::HorizontalList(strip, "List", {0, 0}, {870, 220}, 10);
    // The list is left empty here. The popup gets its content object and the season screen's cell
    // template, so the cells match those of the season screen.
    auto& content = scroll.Content()->GetObject();
    auto& buy = TextButton(panel, "Purchase", "", ButtonStyle::Primary, {0, -300}, {460, 140});
    auto& price = Label(buy.GetObject(), "Price", "Buy", 52, TextOnDark, {0, 0}, {420, 100});
    auto& popup = *root.GetComponent<PurchasePremiumPopup>();
    popup.SetParts(&content, &SeasonScreenBuilder::CellTemplate(), &buy, &price);
    popup.SetScroll(&scroll);
    return root;
}

eng::SceneObject& BuildSeasonInfo(eng::SceneObject* parent) {
    auto& root = Question<SeasonInfoPopup>(
        parent, "SeasonInfoPopup", "",
        "Win matches and finish missions for season points.\nEach stage gives a free reward;\nthe premium pass "
        "gives one more.",
        {940, 720}, 40);
    auto& panel = *root.FindChild("Panel");
    auto& popup = *root.GetComponent<SeasonInfoPopup>();
    auto& ok = TextButton(panel, "Ok", "OK", ButtonStyle::Secondary, {0, -240}, {380, 130});
    popup.AddPopupButton(ok.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
    // Get Premium stands on the same spot as OK, and the popup is given both. Only OK is tied to a
    // result here.
    auto& buy = TextButton(panel, "GetPremium", "Get Premium", ButtonStyle::Primary, {0, -240}, {420, 130});
    popup.SetButtons(&ok, &buy);
    return root;
}

// What a season chest may hold: the league, the chest's kind and picture, and its ranges on a dark strip.
eng::SceneObject& BuildChestInfo(eng::SceneObject* parent) {
    auto& root = Question<ChestInfoPopup>(parent, "ChestInfoPopup", "", "", {900, 900}, 240);
    auto& panel = *root.FindChild("Panel");
    std::vector<eng::Ref<RewardTypeObject>> chests;
    // The three pictures lie on one spot, each tagged with its kind. The spelling matters: ChestOf
    // compares it exactly, and the same string becomes the tag.
    for (const char* type : {"Bronze", "Silver", "Gold"}) {
        auto& picture =
            season_look::Picture(panel, std::string("Chest") + type, season_look::ChestOf(type), {0, 60}, {260, 260});
        auto& typeObject = picture.AddComponent<RewardTypeObject>();
        typeObject.SetRewardType(type);
        chests.emplace_back(typeObject);
    }
    auto& strip = Panel(panel, "Rewards", MenuArt::Current().DarkPanel(), {0, -200}, {820, 130}).GetObject();
    // Makes one icon with its amount, 260 wide, at `x` on the strip. With centres at -270, 0 and
    // 270 the three reach from -400 to 400 inside the 820 wide strip, 10 apart.
    auto element = [&](const char* name, std::shared_ptr<eng::Sprite> icon, float x) {
        auto& box = Centered(strip, name, {x, 0}, {260, 100}).GetObject();
        season_look::Picture(box, "Icon", std::move(icon), {-80, 0}, {70, 70});
        auto& reward = box.AddComponent<RewardElement>();
        reward.SetAmount(Label(box, "Amount", "", 40, TextOnDark, {40, 0}, {170, 80}));
        return eng::Ref<RewardElement>(reward);
    };
    auto& rewards = strip.AddComponent<RewardsContainer>();
    // C++ does not fix the order in which these three arguments are built. The layout does not
    // depend on it, as each element is given its own x.
    rewards.SetElements(element("Coins", MenuArt::Current().Coins(), -270),
                        element("Gems", MenuArt::Current().Gems(), 0),
                        element("Pieces", MenuArt::Current().Get("chests/card.svg", 0, 128), 270));
    auto& ok = TextButton(panel, "Ok", "OK", ButtonStyle::Secondary, {0, -350}, {380, 120});
    auto& popup = *root.GetComponent<ChestInfoPopup>();
    popup.AddPopupButton(ok.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
    popup.SetParts(std::move(chests), &rewards);
    return root;
}

// The offers popup's page for the premium pass.
eng::SceneObject& BuildPremiumOffer(eng::SceneObject* parent) {
    // This is a page and not a popup: it has no hidden root, backdrop, fades or close button of
    // its own. The parent is dereferenced, so unlike the builders above this one cannot be called
    // with a null parent.
    auto& page = Centered(*parent, PremiumOfferController::Key, {0, 0}, {1000, 1300}).GetObject();
    Panel(page, "Panel", MenuArt::Current().DarkPanel(), {0, 0}, {960, 1260});
    auto& title = Label(page, "Title", "", 72, TextOnDark, {0, 470}, {900, 110});
    Label(page, "Pitch", "Every premium reward of the season", 44, TextOnDarkSecondary, {0, 340}, {900, 80});
    season_look::Picture(page, "Chest", season_look::ChestOf("Gold"), {0, 20}, {420, 420});
    auto& buy = TextButton(page, "Buy", "Get Premium", ButtonStyle::Primary, {0, -450}, {520, 150});
    page.AddComponent<PremiumOfferController>().SetParts(&buy, &title);
    return page;
}

}  // namespace

const std::vector<std::string>& SeasonPopups::ClassNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Every name here needs a template registered under its key in RegisterTemplates; a new
    // popup has to be added in both places.
    static const std::vector<std::string> names{"MissionNotificationPopup", "MissionsPopup",    "ReplaceMissionPopup",
                                                "CoinsRewardPopup",         "GemsRewardPopup",  "LuckyShotRewardPopup",
                                                "AvatarRewardPopup",        "ChestRewardPopup", "ExtraPointsPopup",
                                                "PurchasePremiumPopup",     "SeasonInfoPopup",  "ChestInfoPopup"};
    return names;
}

void SeasonPopups::RegisterTemplates(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("MissionNotificationPopup"), BuildMissionNotification);
    catalog.RegisterTemplate(GamePopups::KeyOf("MissionsPopup"), BuildMissionsPopup);
    // The lambdas supply the name and icon choice that a template's builder is not passed. Their
    // return type is spelled out because a deduced one would drop the reference and try to return
    // the scene object by value.
    catalog.RegisterTemplate(GamePopups::KeyOf("CoinsRewardPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildStageReward<CoinsRewardPopup>(parent, "CoinsRewardPopup", true);
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("GemsRewardPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildStageReward<GemsRewardPopup>(parent, "GemsRewardPopup", true);
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("LuckyShotRewardPopup"), BuildLuckyShotReward);
    catalog.RegisterTemplate(GamePopups::KeyOf("AvatarRewardPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildPictureReward<AvatarRewardPopup>(parent, "AvatarRewardPopup");
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("ChestRewardPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildPictureReward<ChestRewardPopup>(parent, "ChestRewardPopup");
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("ReplaceMissionPopup"), BuildReplaceMission);
    catalog.RegisterTemplate(GamePopups::KeyOf("ExtraPointsPopup"), BuildExtraPoints);
    catalog.RegisterTemplate(GamePopups::KeyOf("PurchasePremiumPopup"), BuildPurchasePremium);
    catalog.RegisterTemplate(GamePopups::KeyOf("SeasonInfoPopup"), BuildSeasonInfo);
    catalog.RegisterTemplate(GamePopups::KeyOf("ChestInfoPopup"), BuildChestInfo);
    // The offer page is registered only if its key is still free, so a template already in the
    // catalog is kept.
    if (!catalog.HasTemplate(PremiumOfferController::Key))
        catalog.RegisterTemplate(PremiumOfferController::Key, BuildPremiumOffer);
}

// Lists every popup, the mission notice included. SeasonMenu::Build runs its own loop instead,
// because its scene already has that notice.
void SeasonPopups::AddTo(PopupController& controller) {
    for (const auto& name : ClassNames()) controller.AddPopup(name, GamePopups::KeyOf(name));
}

}  // namespace carrom
