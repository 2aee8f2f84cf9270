/*
 * Builds the profile screen's object tree in code and wires it together. Small helpers make the
 * repeated pieces (skin cells, rows, statistic boxes, info panels) and Build places them by
 * offsets from the parent's centre, y growing upwards. Widgets that follow the save file get a
 * view and an updater on the same object; the other texts and the buttons are collected into a
 * ProfileView for the controller. Parts are handed to their view before its updater is added, and
 * the view and selectors go to the controller before it is returned.
 */
#include "menus/profile/ProfileScreen.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "menus/avatar/AvatarView.h"
#include "menus/avatar/AvatarViewUpdater.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/look/MenuLook.h"
#include "menus/profile/ProfileWidgets.h"

namespace carrom {
namespace {

using namespace menu_look;

// Shared by the band of a chosen skin and the fill of the level bar.
constexpr eng::Color Equipped = Rgb(0x3fae5a);

// One skin of a row: its picture over a raised square, a green band while it is the chosen one.
template <class TButton>
TButton& SkinCell(eng::SceneObject& parent, bool withLock) {
    // The cell is a fixed square of 150, which Row relies on: its layout does not resize children.
    auto& panel = Panel(parent, "Skin", MenuArt::Current().RaisedPanel(), {0, 0}, {150, 150});
    auto& button = panel.GetObject().AddComponent<eng::Button>();
    // The band spans y from -72 to -60, inside the cell's lower edge at -75 and below the picture,
    // which ends at -53. The two therefore never overlap.
    auto& mark = Centered(panel.GetObject(), "Equipped", {0, -66}, {130, 12}).GetObject().AddComponent<eng::Image>();
    mark.SetColor(Equipped);
    // The band, the picture and the lock are decoration: with raycasts off they do not take the
    // press meant for the cell's button.
    mark.SetRaycastTarget(false);
    auto& picture = Centered(panel.GetObject(), "Picture", {0, 6}, {118, 118}).GetObject().AddComponent<eng::Image>();
    picture.SetRaycastTarget(false);
    auto& cell = panel.GetObject().AddComponent<TButton>();
    // The band goes in as an object rather than an image, so the cell can switch it on and off as
    // a whole.
    cell.SetParts(&button, &picture, &mark.GetObject());
    // The test is made at compile time, so SetLock is only compiled for AvatarButton and another
    // button type need not have it. Within that case withLock decides at run time.
    if constexpr (std::is_same_v<TButton, AvatarButton>) {
        if (withLock) {
            // As large as the cell itself, so the lock covers the picture and the band alike.
            auto& lock = Centered(panel.GetObject(), "Lock", {0, 0}, {150, 150}).GetObject().AddComponent<eng::Image>();
            lock.SetColor(Rgb(0x0f1a2e, 0.65f));
            lock.SetRaycastTarget(false);
            cell.SetLock(&lock.GetObject());
        }
    }
    return cell;
}

// A centred strip for skin cells, empty until a selector fills it. Cells keep their own size of
// 150 with 12 between them: six take 6 * 150 + 5 * 12 = 960 of the 1000 units, and a seventh would
// need 1122.
eng::SceneObject& Row(eng::SceneObject& parent, const std::string& name, float y) {
    auto& row = Centered(parent, name, {0, y}, {1000, 150});
    auto& layout = row.GetObject().AddComponent<eng::HorizontalLayout>();
    layout.SetSpacing(12);
    layout.SetChildAlignment(eng::UiAlignment::MiddleCenter);
    // Control and expansion are both off in both directions; otherwise the layout would stretch or
    // shrink the square cells to fit the row.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return row.GetObject();
}

// Returns the value label, not the box, because that is what the controller writes to later. The
// caption is fixed here and the value starts empty.
eng::Text& Stat(eng::SceneObject& parent, const std::string& name, const std::string& caption, eng::Vec2 at) {
    auto& box = Panel(parent, name, MenuArt::Current().RaisedPanel(), at, {470, 120});
    Label(box.GetObject(), "Caption", caption, 28, TextOnDarkSecondary, {0, 28}, {440, 40});
    return Label(box.GetObject(), "Value", "", 40, TextOnDark, {0, -18}, {440, 56});
}

// A bar of the card: the track, its green fill, and the experience within the level beside it.
LevelInfoView& LevelBar(eng::SceneObject& parent, eng::Vec2 at, float width) {
    // The bar is the track and also carries the slider, the view and the updater, so that the
    // updater finds its view on its own object.
    auto& bar = Centered(parent, "LevelBar", at, {width, 24}).GetObject();
    bar.AddComponent<eng::Image>().SetColor(Rgb(0x0f1a2e));
    // Anchored from corner to corner with no size of its own, the fill takes its extent from the
    // track, and the slider then drives it.
    auto& fill = Element(bar, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.GetObject().AddComponent<eng::Image>().SetColor(Equipped);
    auto& slider = bar.AddComponent<eng::Slider>();
    slider.SetFillRect(&fill);
    // The bar only displays: the player must not be able to drag the experience.
    slider.SetInteractable(false);
    // A child of the card rather than of the bar, placed 30 units below the bar's centre.
    auto& xp = Label(parent, "LevelXp", "", 24, TextOnDarkSecondary, {at.x, at.y - 30}, {width, 30});
    auto& view = bar.AddComponent<LevelInfoView>();
    // The view puts the experience within the level at {0} and the level's span at {1}: 40 of 100
    // reads "40 / 100 XP".
    view.SetParts(&slider, &xp, "{0} / {1} XP");
    bar.AddComponent<LevelInfoUpdater>();
    return view;
}

// The equipped striker and its power (turning on the striker's lower corner), its title and rarity.
void StrikerInfo(eng::SceneObject& parent, eng::Vec2 at) {
    // Picture and power take the left half of the panel, title, rarity and bars the right. The
    // view and its updater both sit on the panel.
    auto& panel = Panel(parent, "StrikerInfo", MenuArt::Current().DarkPanel(), at, {470, 250}).GetObject();
    auto& image = Centered(panel, "Striker", {-130, 10}, {170, 170}).GetObject().AddComponent<eng::Image>();
    image.SetPreserveAspect(true);
    auto& power = Centered(panel, "Power", {-70, -70}, {72, 72}).GetObject().AddComponent<eng::Image>();
    power.SetPreserveAspect(true);
    auto& title = Label(panel, "Name", "", 30, TextOnDark, {115, 80}, {220, 50}, eng::TextAlignment::Left);
    // A long title stays on one line instead of running down into the rarity below it.
    title.SetWrapping(false);
    auto& rarity = Label(panel, "Rarity", "", 26, TextOnDarkSecondary, {110, 40}, {230, 40}, eng::TextAlignment::Left);
    auto& properties = BuildStrikerProperties(panel, {110, -50}, 230, 26);
    auto& view = panel.AddComponent<StrikerInfoView>();
    view.SetParts(&image, &power, &title, &rarity);
    // The bars are set before the updater is added, since its first drawing already passes the
    // striker on to them.
    view.SetPropertiesView(&properties);
    panel.AddComponent<StrikerInfoUpdater>();
}

// The equipped piece set: a white and a black piece of it, its title and rarity.
void PuckInfo(eng::SceneObject& parent, eng::Vec2 at) {
    auto& panel = Panel(parent, "PuckInfo", MenuArt::Current().DarkPanel(), at, {470, 250}).GetObject();
    std::vector<eng::Image*> images;
    for (int i = 0; i < 2; ++i) {
        // The second piece is shifted 60 right and 50 down: centres (-170, 20) and (-110, -30). At
        // 110 units a side the pictures overlap, so the pair reads as a small stack.
        auto& image =
            Centered(panel, "Puck" + std::to_string(i), {-170 + 60.0f * float(i), 20 - 50.0f * float(i)}, {110, 110})
                .GetObject()
                .AddComponent<eng::Image>();
        image.SetPreserveAspect(true);
        images.push_back(&image);
    }
    auto& title = Label(panel, "Name", "", 30, TextOnDark, {115, 30}, {220, 60}, eng::TextAlignment::Left);
    title.SetWrapping(false);
    auto& rarity = Label(panel, "Rarity", "", 28, TextOnDarkSecondary, {110, -30}, {230, 50}, eng::TextAlignment::Left);
    auto& view = panel.AddComponent<PuckInfoView>();
    // The view keeps the pictures in the order of the loop and gives each one its sprite when the
    // profile changes.
    view.SetParts(images, &title, &rarity);
    panel.AddComponent<PuckInfoUpdater>();
}

}  // namespace

// Creates everything under one root and returns its controller. The caller still has to give the
// controller its way to the inventory through SetToInventory; until then the two inventory buttons
// do nothing.
ProfileController& ProfileScreen::Build(eng::SceneObject& parent) {
    auto& root = Element(parent, "Profile", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // Hidden until the screen is shown.
    root.AddComponent<eng::Canvas>().SetEnabled(false);
    auto& background = Centered(root, "Background", {0, 0}, {1080, 1920}).GetObject().AddComponent<eng::Image>();
    background.SetColor(ScreenBackground);
    Label(root, "Title", "Profile", 64, TextOnDark, {0, 860}, {900, 90});
    auto& back = TextButton(root, "Back", "Back", ButtonStyle::Secondary, {-390, 860}, {220, 100});

    // The player's card: avatar in its frame, the name (escaped: a name is never markup) and the level.
    auto& card = Panel(root, "Card", MenuArt::Current().DarkPanel(), {0, 650}, {960, 260}).GetObject();
    // Avatar and frame share a centre; at 224 against 200 the frame stands out 12 units on each
    // side.
    auto& avatar = Centered(card, "Avatar", {-330, 0}, {200, 200}).GetObject().AddComponent<eng::Image>();
    auto& frame = Centered(card, "Frame", {-330, 0}, {224, 224}).GetObject().AddComponent<eng::Image>();
    auto& name = Label(card, "Name", "", 52, TextOnDark, {60, 50}, {520, 80}, eng::TextAlignment::Left);
    name.SetWrapping(false);
    auto& level = Label(card, "Level", "", 36, TextOnDarkSecondary, {60, -20}, {520, 60}, eng::TextAlignment::Left);
    // Lies on the card but is not given to AvatarView: the controller writes it, through the texts
    // collected below.
    auto& uniqueName =
        Label(card, "UniqueName", "", 28, TextOnDarkSecondary, {60, -80}, {520, 44}, eng::TextAlignment::Left);
    auto& edit = TextButton(card, "EditName", "Edit", ButtonStyle::Primary, {360, 50}, {180, 90});
    auto& avatarView = card.AddComponent<AvatarView>();
    avatarView.SetAvatarImage(&avatar);
    avatarView.SetFrameImage(&frame);
    avatarView.SetNameText(&name);
    avatarView.SetLevelText(&level);
    card.AddComponent<AvatarViewUpdater>();
    // Centred at 250 and 260 wide, the bar runs from 120 to 380, within the card's half width of
    // 480.
    LevelBar(card, {250, -14}, 260);

    ProfileView::Texts texts;
    // Two columns at -245 and 245, each box 470 wide, leave a gap of 20 in the middle. Rows are
    // 135 apart and 120 high, which leaves 15 between them. The info panels and inventory buttons
    // further down use the same columns.
    texts.rank = &Stat(root, "Rank", "Rank", {-245, 420});
    texts.totalWinnings = &Stat(root, "TotalWinnings", "Winnings", {245, 420});
    texts.gameWon = &Stat(root, "GameWon", "Games won", {-245, 285});
    texts.winRate = &Stat(root, "WinRate", "Win rate", {245, 285});
    texts.currentWinStreak = &Stat(root, "CurrentWinStreak", "Win streak", {-245, 150});
    texts.bestWinStreak = &Stat(root, "BestWinStreak", "Best streak", {245, 150});
    texts.uniqueName = &uniqueName;

    Label(root, "AvatarsTitle", "Avatars", 40, TextOnDark, {0, 20}, {900, 60});
    auto& avatars = Row(root, "Avatars", -90);
    Label(root, "FramesTitle", "Frames", 40, TextOnDark, {0, -220}, {900, 60});
    auto& frames = Row(root, "Frames", -330);
    StrikerInfo(root, {-245, -570});
    PuckInfo(root, {245, -570});
    auto& strikers = TextButton(root, "Strikers", "My strikers", ButtonStyle::Secondary, {-245, -790}, {440, 120});
    auto& pucks = TextButton(root, "Pucks", "My pieces", ButtonStyle::Secondary, {245, -790}, {440, 120});

    // Each selector lives on its row and also uses that row as the parent of its cells. The
    // template is a factory that makes one cell under the parent it is given, so the look stays
    // here and the choice of skins stays with the selector.
    auto& avatarSelector = avatars.AddComponent<AvatarSelectorController>();
    avatarSelector.SetButtonsRoot(&avatars);
    avatarSelector.SetButtonTemplate(
        [](eng::SceneObject& parent) -> AvatarButton& { return SkinCell<AvatarButton>(parent, true); });
    auto& frameSelector = frames.AddComponent<FrameSelectorController>();
    frameSelector.SetButtonsRoot(&frames);
    frameSelector.SetButtonTemplate(
        [](eng::SceneObject& parent) -> SkinButton& { return SkinCell<SkinButton>(parent, false); });

    auto& view = root.AddComponent<ProfileView>();
    // The braces fill Buttons by position: back, editName, striker, pucks. Swapping the last two
    // would send each button to the other's inventory tab.
    view.Set(texts, {&back, &edit, &strikers, &pucks});
    auto& controller = root.AddComponent<ProfileController>();
    controller.SetView(&view);
    controller.SetSelectors(&avatarSelector, &frameSelector);
    // Back (the button and the back key) only hides the screen, showing what lies under it. The
    // controller is created with its object, so its button is wired here rather than at creation.
    controller.AddTransition(Transition(&back, nullptr));
    controller.AddTransitionButton(&back, nullptr);
    return controller;
}

}  // namespace carrom
