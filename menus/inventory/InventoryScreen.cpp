#include "menus/inventory/InventoryScreen.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "menus/look/MenuLook.h"

namespace carrom {
namespace {

using namespace menu_look;

constexpr eng::Vec2 CardSize{320, 440};
constexpr eng::Color Equipped = Rgb(0x3fae5a);

// A bar of pieces.
eng::Slider& Bar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position) {
    return PiecesBar(parent, name, position, {260, 26});
}

// The parts every inventory card has: the raised panel that is its button, the picture, the mark of the
// equipped item, the title, the gem price of a locked item and the dimming of a locked one.
template <class TButton>
TButton& Card(eng::SceneObject& parent) {
    auto& panel = Panel(parent, "Card", MenuArt::Current().RaisedPanel(), {0, 0}, CardSize);
    eng::SceneObject& card = panel.GetObject();
    auto& button = card.AddComponent<eng::Button>();
    auto& mark = Plain(card, "Equipped", Equipped, {0, 206}, {300, 14});
    auto& picture = Centered(card, "Picture", {0, 120}, {150, 150}).GetObject().AddComponent<eng::Image>();
    picture.SetRaycastTarget(false);
    auto& title = Label(card, "Title", "", 30, TextOnDark, {0, 30}, {300, 44});
    auto& dimmer = Plain(card, "Dimmer", Rgb(0x000000, 0), {0, 0}, CardSize);
    auto& buy = TextButton(card, "Buy", "", ButtonStyle::Secondary, {0, -168}, {240, 72});
    auto& price = *buy.GetObject().GetComponentInChildren<eng::Text>(true);
    price.SetFontSize(34);
    Plain(buy.GetObject(), "Gem", Rgb(0x3ec1d3), {-90, 0}, {26, 26});
    auto& item = card.AddComponent<TButton>();
    item.SetParts(&button, &picture, &mark.GetObject());
    item.SetInventoryParts(&dimmer, &title, &buy, &price);
    auto& buyState = buy.GetObject().AddComponent<InventoryStateObject>();
    buyState.SetState(InventoryItemState::Locked);
    item.AddStateObject(buyState);
    return item;
}

StrikerButton& StrikerCard(eng::SceneObject& parent) {
    auto& item = Card<StrikerButton>(parent);
    eng::SceneObject& card = item.GetObject();
    StrikerButton::Parts parts;
    parts.rarityText = &Label(card, "Rarity", "", 22, TextOnDarkSecondary, {0, -4}, {300, 32});
    parts.level = &Label(card, "Level", "", 26, TextOnDark, {0, -36}, {300, 36});
    parts.properties = &Label(card, "Properties", "", 20, TextOnDarkSecondary, {0, -64}, {310, 26});
    parts.lockSlider = &Bar(card, "LockBar", {0, -96});
    parts.lockProgress = &Label(card, "LockProgress", "", 22, TextOnDark, {0, -116}, {260, 30});
    auto& progress = Centered(card, "Progress", {0, -112}, {300, 70});
    parts.progressContainer = &progress.GetObject();
    parts.upgradeSlider = &Bar(progress.GetObject(), "Bar", {0, 14});
    parts.upgradeProgress = &Label(progress.GetObject(), "Pieces", "", 22, TextOnDark, {0, -16}, {260, 30});
    auto& upgrade = TextButton(card, "Upgrade", "", ButtonStyle::Primary, {0, -168}, {240, 72});
    parts.upgradeButton = &upgrade;
    parts.upgradePrice = upgrade.GetObject().GetComponentInChildren<eng::Text>(true);
    parts.upgradePrice->SetFontSize(34);
    Plain(upgrade.GetObject(), "Coin", Rgb(0xf5c542), {-90, 0}, {26, 26});
    auto& badge = Panel(card, "PowerPoints", MenuArt::Current().Button(ButtonStyle::Danger), {0, -110}, {150, 40});
    badge.SetRaycastTarget(false);
    parts.powerPoints = &badge.GetObject();
    parts.powerPointsText = &Label(badge.GetObject(), "Amount", "", 26, TextOnDark, {0, 0}, {150, 40});
    item.SetCardParts(parts);
    return item;
}

PuckButton& PuckCard(eng::SceneObject& parent) {
    auto& item = Card<PuckButton>(parent);
    eng::SceneObject& card = item.GetObject();
    auto& rarity = Label(card, "Rarity", "", 22, TextOnDarkSecondary, {0, -4}, {300, 32});
    auto& locked = Centered(card, "LockedProgress", {0, -98}, {300, 70});
    auto& slider = Bar(locked.GetObject(), "Bar", {0, 14});
    auto& progress = Label(locked.GetObject(), "Pieces", "", 22, TextOnDark, {0, -16}, {260, 30});
    auto& lockedState = locked.GetObject().AddComponent<InventoryStateObject>();
    lockedState.SetState(InventoryItemState::Locked);
    item.AddStateObject(lockedState);
    item.SetPuckParts(&slider, &progress, &rarity);
    return item;
}

PowerButton& PowerCard(eng::SceneObject& parent) {
    auto& item = Card<PowerButton>(parent);
    eng::SceneObject& card = item.GetObject();
    auto& progress = Centered(card, "Progress", {0, -60}, {300, 70});
    auto& slider = Bar(progress.GetObject(), "Bar", {0, 14});
    auto& text = Label(progress.GetObject(), "Points", "", 22, TextOnDark, {0, -16}, {260, 30});
    auto& locked = Label(card, "Locked", "Locked", 24, TextOnDarkSecondary, {0, -60}, {300, 34});
    item.SetPowerParts(&progress.GetObject(), &locked.GetObject(), &slider, &text);
    return item;
}

eng::SceneObject& Page(eng::SceneObject& parent, const std::string& name) {
    // Three rows of cards fit between the power line and the main menu's tab bar.
    auto& page = Element(parent, name, {0, 0}, {1, 1}, {0, -125}, {-60, -560});
    auto& grid = page.GetObject().AddComponent<eng::GridLayout>();
    grid.SetCellSize(CardSize);
    grid.SetSpacing({20, 12});
    grid.SetConstraint(eng::GridLayout::Constraint::FixedColumnCount, 3);
    grid.SetChildAlignment(eng::UiAlignment::UpperCenter);
    return page.GetObject();
}

template <class TPage, class TSelector, class TButton>
TPage& BuildPage(eng::SceneObject& page, TButton& (*card)(eng::SceneObject&)) {
    auto& selector = page.AddComponent<TSelector>();
    selector.SetButtonsRoot(&page);
    selector.SetButtonTemplate([card](eng::SceneObject& parent) -> TButton& { return card(parent); });
    auto& controller = page.AddComponent<TPage>();
    controller.SetSelector(&selector);
    return controller;
}

}  // namespace

InventoryController& InventoryScreen::Build(eng::SceneObject& parent) {
    auto& root = Element(parent, "Inventory", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // Hidden until the screen is shown.
    root.AddComponent<eng::Canvas>().SetEnabled(false);
    Plain(root, "Background", ScreenBackground, {0, 0}, {1080, 1920}).SetRaycastTarget(true);
    Label(root, "Title", "Inventory", 64, TextOnDark, {0, 860}, {900, 90});
    auto& back = TextButton(root, "Back", "Back", ButtonStyle::Secondary, {-390, 860}, {220, 100});
    auto& strikersTab = TextButton(root, "StrikersTab", "Strikers", ButtonStyle::Secondary, {-340, 730}, {300, 100});
    auto& powersTab = TextButton(root, "PowersTab", "Powers", ButtonStyle::Secondary, {0, 730}, {300, 100});
    auto& pucksTab = TextButton(root, "PucksTab", "Pieces", ButtonStyle::Secondary, {340, 730}, {300, 100});
    auto& collector = Panel(root, "PowerCollector", MenuArt::Current().DarkPanel(), {0, 610}, {960, 90});
    auto& collectorText = Label(collector.GetObject(), "Text", "", 32, TextOnDark, {0, 0}, {920, 80});

    auto& strikers = Page(root, "Strikers");
    auto& powers = Page(root, "Powers");
    auto& pucks = Page(root, "Pucks");
    auto& view = root.AddComponent<InventoryView>();
    view.SetPages(&strikers, &powers, &pucks);
    view.SetPowerCollectorText(&collectorText);

    auto& strikersPage = BuildPage<StrikersViewController, StrikerSelectorControllerImpl>(strikers, &StrikerCard);
    auto& pucksPage = BuildPage<PucksViewController, PucksSelectorControllerImpl>(pucks, &PuckCard);
    auto& powersPage = BuildPage<PowersViewController, PowerSelectorController>(powers, &PowerCard);
    auto& controller = root.AddComponent<InventoryController>();
    controller.SetView(&view);
    controller.SetPages(&strikersPage, &pucksPage, &powersPage);
    strikersTab.OnClick().AddListener([&controller] { controller.SelectTab(InventoryTabType::Striker); });
    powersTab.OnClick().AddListener([&controller] { controller.SelectTab(InventoryTabType::Power); });
    pucksTab.OnClick().AddListener([&controller] { controller.SelectTab(InventoryTabType::Pucks); });
    back.OnClick().AddListener([&controller] { controller.Back(); });
    view.ShowPage(InventoryTabType::Striker);
    return controller;
}

}  // namespace carrom
