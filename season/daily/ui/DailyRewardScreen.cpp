/*
 * Builds the daily-reward screen and its day cells in code. RegisterTemplates makes the cell's
 * builder available under its key; Build then lays out the panel and wires view, list and
 * controller together, taking the cell template as an argument. Cells start with empty texts and
 * their state parts hidden, and DailyRewardController fills them when the screen is first shown.
 */
#include "season/daily/ui/DailyRewardScreen.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayout.h"
#include "menus/look/MenuLook.h"
#include "season/ui/SeasonLook.h"

namespace carrom {

using namespace menu_look;

namespace {

// The width leaves 20 units spare in the 900-wide list that Build creates.
constexpr float CellWidth = 880, CellHeight = 170;

}  // namespace

void DailyRewardScreen::RegisterTemplates(eng::AssetCatalog& catalog) {
    // The function is registered, not a finished cell, so the catalog can build cells under
    // whatever parent is given.
    catalog.RegisterTemplate(CellKey, BuildCell);
}

eng::SceneObject& DailyRewardScreen::BuildCell(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("RewardElementView", parent);
    auto& rect = eng::RectTransform::Of(root);
    rect.SetSizeDelta({CellWidth, CellHeight});
    // The layout element repeats the rectangle's size, so the list reserves the same space that
    // the cell is drawn in.
    auto& layout = root.AddComponent<eng::LayoutElement>();
    layout.SetPreferredHeight(CellHeight);
    layout.SetPreferredWidth(CellWidth);
    RewardElementView::Parts parts;
    parts.root = &root.AddComponent<eng::AlphaGroup>();
    auto& plain = Element(root, "Default", {0, 0}, {1, 1}, {0, 0}, {-16, -16}).GetObject();
    auto& plainImage = plain.AddComponent<eng::Image>();
    plainImage.SetSprite(MenuArt::Current().RaisedPanel());
    plainImage.SetType(eng::ImageType::Sliced);
    parts.defaultBackground = &plain;
    // Fills the same rectangle as the default background and starts hidden; a cell is plain until
    // it is marked as today's.
    auto& focus = Element(root, "Today", {0, 0}, {1, 1}, {0, 0}, {-16, -16}).GetObject();
    auto& focusImage = focus.AddComponent<eng::Image>();
    focusImage.SetSprite(MenuArt::Current().Button(ButtonStyle::Secondary));
    focusImage.SetType(eng::ImageType::Sliced);
    focus.SetActive(false);
    parts.specialBackground = &focus;

    // Offsets run from the cell's centre, which has 440 units on either side. The day number spans
    // -410 to -250, the icon -240 to -140 and the reward text -130 to 170, where the right-hand
    // state area begins.
    parts.dayNumber = &Label(root, "Day", "", 44, TextOnDarkSecondary, {-330, 0}, {160, 80});
    parts.coinsIcon = &season_look::Picture(root, "Coins", MenuArt::Current().Coins(), {-190, 0}, {100, 100});
    // Shares the coins' spot; the controller selects one of the two icons for each cell.
    parts.gemsIcon = &season_look::Picture(root, "Gems", MenuArt::Current().Gems(), {-190, 0}, {100, 100});
    parts.rewardText = &Label(root, "Reward", "", 46, TextOnDark, {20, 0}, {300, 80}, eng::TextAlignment::Left);
    // This label, the collected mark and the Get button overlap on the right, so all three start
    // hidden and the controller picks the state that applies.
    auto& availableOn = Label(root, "AvailableOn", "", 32, TextOnDarkSecondary, {300, 0}, {260, 110});
    availableOn.GetObject().SetActive(false);
    parts.availableOnText = &availableOn;
    auto& collected = season_look::Picture(root, "Collected", season_look::CompleteMark(), {320, 0}, {100, 100});
    collected.SetActive(false);
    parts.alreadyCollected = &collected;
    auto& get = TextButton(root, "Get", "Get", ButtonStyle::Primary, {300, 0}, {220, 110});
    get.GetObject().SetActive(false);
    parts.getButton = &get;
    root.AddComponent<RewardElementView>().SetParts(parts);
    return root;
}

DailyRewardController& DailyRewardScreen::Build(eng::SceneObject& canvas, const eng::Template& cell,
                                                eng::SceneObject* indicator) {
    auto& screen = Element(canvas, "DailyRewardScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& screenCanvas = screen.AddComponent<eng::Canvas>();
    // Keeps the new screen from being drawn until its canvas is enabled.
    screenCanvas.SetEnabled(false);
    auto& view = screen.AddComponent<DailyRewardView>();

    auto& panel = Panel(screen, "Panel", MenuArt::Current().DarkPanel(), {0, 0}, {960, 1640}).GetObject();
    Label(panel, "Title", "Daily reward", 64, TextOnDark, {0, 730}, {800, 100});
    auto& buttonText = Label(panel, "ButtonText", "", 44, TextOnDarkSecondary, {0, 630}, {700, 80});
    // The list spans 555 down to -735 around the panel's centre, below the text that ends at 590
    // and above the panel's edge at -820.
    auto& scroll = season_look::VerticalList(panel, "List", {0, -90}, {900, 1290}, 8);
    // The indicator comes from the caller and is not created in this panel; the controller accepts
    // a null one.
    view.SetParts(indicator, &buttonText, &scroll);

    auto& controller = screen.AddComponent<DailyRewardController>();
    controller.SetView(&view);
    // The controller keeps the template's address, so the template must outlive it. The cells go
    // into the scroll's content object, not the scroll itself.
    controller.SetCellTemplate(&cell, &scroll.Content()->GetObject());
    return controller;
}

}  // namespace carrom
