#include "menus/inventory/InventoryScreen.h"

#include <string>

#include "chests/ChestPicture.h"
#include "chests/widgets/CardPrize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/look/MenuLook.h"
#include "menus/tabs/TabButton.h"

namespace carrom {
namespace {

using namespace menu_look;

constexpr eng::Vec2 CardSize{320, 440};
constexpr eng::Color Equipped = Rgb(0x3fae5a);

// A bar of pieces.
eng::Slider& Bar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position) {
    return PiecesBar(parent, name, position, {260, 26});
}

// The currency's picture before a price on a card's button, clear of the amount in its middle.
void Icon(eng::SceneObject& button, const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
    auto& icon = Centered(button, name, {-84, 0}, {48, 48}).GetObject().AddComponent<eng::Image>();
    icon.SetSprite(std::move(sprite));
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
}

// The parts every inventory card has: the raised panel that is its button, the picture, the mark of the
// equipped item, the title, the gem price of a locked item and the dimming of a locked one.
template <class TButton>
TButton& Card(eng::SceneObject& parent) {
    auto& panel = Panel(parent, "Card", MenuArt::Current().RaisedPanel(), {0, 0}, CardSize);
    eng::SceneObject& card = panel.GetObject();
    auto& button = card.AddComponent<eng::Button>();
    auto& mark = Plain(card, "Equipped", Equipped, {0, 206}, {300, 14});
    // A disc of the item's rarity behind its picture; cards without a rarity show none.
    std::vector<RarityBackground*> backgrounds;
    for (auto [rarity, colour] : {std::pair{"Common", 0x9aa7b8u}, std::pair{"Rare", 0x3f8fd6u},
                                  std::pair{"Epic", 0x9b59d0u}, std::pair{"Legendary", 0xf29b30u}}) {
        auto& glow = Panel(card, std::string(rarity) + "Background", MenuArt::Current().Get("ui/rarity.svg"), {0, 134},
                           {168, 168});
        glow.SetType(eng::ImageType::Simple);
        glow.SetColor(Rgb(colour));
        glow.SetRaycastTarget(false);
        glow.GetObject().SetActive(false);
        auto& background = glow.GetObject().AddComponent<RarityBackground>();
        background.SetRarity(rarity);
        backgrounds.push_back(&background);
    }
    auto& picture = Centered(card, "Picture", {0, 132}, {130, 130}).GetObject().AddComponent<eng::Image>();
    picture.SetRaycastTarget(false);
    auto& title = Label(card, "Title", "", 30, TextOnDark, {0, 46}, {300, 40});
    auto& dimmer = Plain(card, "Dimmer", Rgb(0x000000, 0), {0, 0}, CardSize);
    auto& buy = TextButton(card, "Buy", "", ButtonStyle::Secondary, {0, -168}, {240, 72});
    auto& price = *buy.GetObject().GetComponentInChildren<eng::Text>(true);
    price.SetFontSize(34);
    Icon(buy.GetObject(), "Gem", MenuArt::Current().Gems());
    auto& item = card.AddComponent<TButton>();
    item.SetParts(&button, &picture, &mark.GetObject());
    item.SetInventoryParts(&dimmer, &title, &buy, &price);
    for (auto* background : backgrounds) item.AddRarityBackground(*background);
    auto& buyState = buy.GetObject().AddComponent<InventoryStateObject>();
    buyState.SetState(InventoryItemState::Locked);
    item.AddStateObject(buyState);
    return item;
}

// What a locked striker's or piece set's card says beside its lock: how such an item is won.
constexpr const char* LevelLockText = "Find pieces in chests";

// The lock line of a card with a level lock, shown only while its item is locked; drawn over the card's
// dimming so it stays readable.
void LevelLock(InventoryButton& item, eng::Vec2 position) {
    auto& row = Centered(item.GetObject(), "LevelLock", position, {300, 26}).GetObject();
    auto& icon = Panel(row, "Lock", MenuArt::Current().Get("ui/lock.svg", 0, 64), {-128, 0}, {28, 28});
    icon.SetType(eng::ImageType::Simple);
    icon.SetRaycastTarget(false);
    auto& text = Label(row, "Text", "", 22, TextOnDark, {16, 0}, {256, 26});
    text.SetWrapping(false);
    auto& state = row.AddComponent<InventoryStateObject>();
    state.SetState(InventoryItemState::Locked);
    item.AddStateObject(state);
    item.SetLevelLock(&text, LevelLockText);
}

// Power-point icons that fly from a card's badge to the power collector.
CardPrize& PowerPrize(eng::SceneObject& parent, eng::Vec2 position) {
    auto& root = Centered(parent, "PowerPrize", position, {10, 10}).GetObject();
    auto& container = Centered(root, "Container", {0, 0}, {10, 10}).GetObject();
    std::vector<eng::Ref<eng::SceneObject>> icons;
    for (int i = 0; i < 6; ++i) {
        const eng::Vec2 at{static_cast<float>((i % 3) * 34 - 34), static_cast<float>((i / 3) * 30 - 15)};
        icons.emplace_back(ChestPicture(container, "Icon", "chests/power_point.svg", at, {46, 46}).GetObject());
    }
    auto& prize = root.AddComponent<CardPrize>();
    prize.SetContainer(container);
    prize.SetObjectsToMove(std::move(icons));
    prize.Initialize();
    return prize;
}

StrikerButton& StrikerCard(eng::SceneObject& parent) {
    auto& item = Card<StrikerButton>(parent);
    eng::SceneObject& card = item.GetObject();
    StrikerButton::Parts parts;
    parts.rarityText = &Label(card, "Rarity", "", 22, TextOnDarkSecondary, {0, 14}, {300, 30});
    parts.level = &Label(card, "Level", "", 24, TextOnDark, {0, -14}, {300, 30});
    // A locked striker has no level to show: its lock line stands there instead.
    auto& levelState = parts.level->GetObject().AddComponent<InventoryStateObject>();
    levelState.SetState(InventoryItemState::Locked, true);
    item.AddStateObject(levelState);
    LevelLock(item, {0, -16});
    parts.properties = &BuildStrikerProperties(card, {0, -60}, 280);
    parts.lockSlider = &Bar(card, "LockBar", {0, -110});
    parts.lockProgress = &Label(card, "LockProgress", "", 22, TextOnDark, {0, -110}, {260, 30});
    auto& progress = Centered(card, "Progress", {0, -110}, {300, 40});
    parts.progressContainer = &progress.GetObject();
    parts.upgradeSlider = &Bar(progress.GetObject(), "Bar", {0, 0});
    parts.upgradeProgress = &Label(progress.GetObject(), "Pieces", "", 22, TextOnDark, {0, 0}, {260, 30});
    auto& upgrade = TextButton(card, "Upgrade", "", ButtonStyle::Primary, {0, -168}, {240, 72});
    parts.upgradeButton = &upgrade;
    parts.upgradePrice = upgrade.GetObject().GetComponentInChildren<eng::Text>(true);
    parts.upgradePrice->SetFontSize(34);
    Icon(upgrade.GetObject(), "Coin", MenuArt::Current().Coins());
    auto& badge = Panel(card, "PowerPoints", MenuArt::Current().Button(ButtonStyle::Danger), {0, -110}, {150, 40});
    badge.SetRaycastTarget(false);
    parts.powerPoints = &badge.GetObject();
    parts.powerPointsText = &Label(badge.GetObject(), "Amount", "", 26, TextOnDark, {0, 0}, {150, 40});
    parts.powerPrize = &PowerPrize(card, {0, -110});
    item.SetCardParts(parts);
    return item;
}

PuckButton& PuckCard(eng::SceneObject& parent) {
    auto& item = Card<PuckButton>(parent);
    eng::SceneObject& card = item.GetObject();
    auto& rarity = Label(card, "Rarity", "", 22, TextOnDarkSecondary, {0, 14}, {300, 30});
    LevelLock(item, {0, -40});
    auto& locked = Centered(card, "LockedProgress", {0, -110}, {300, 40});
    auto& slider = Bar(locked.GetObject(), "Bar", {0, 0});
    auto& progress = Label(locked.GetObject(), "Pieces", "", 22, TextOnDark, {0, 0}, {260, 30});
    auto& lockedState = locked.GetObject().AddComponent<InventoryStateObject>();
    lockedState.SetState(InventoryItemState::Locked);
    item.AddStateObject(lockedState);
    item.SetPuckParts(&slider, &progress, &rarity);
    return item;
}

PowerButton& PowerCard(eng::SceneObject& parent) {
    auto& item = Card<PowerButton>(parent);
    eng::SceneObject& card = item.GetObject();
    auto& properties = BuildStrikerProperties(card, {0, -20}, 280);
    auto& progress = Centered(card, "Progress", {0, -96}, {300, 40});
    auto& slider = Bar(progress.GetObject(), "Bar", {0, 0});
    auto& text = Label(progress.GetObject(), "Points", "", 22, TextOnDark, {0, 0}, {260, 30});
    auto& locked = Label(card, "Locked", "Locked", 24, TextOnDarkSecondary, {0, -96}, {300, 34});
    item.SetPowerParts(&progress.GetObject(), &locked.GetObject(), &slider, &text);
    item.SetPropertiesView(&properties);
    return item;
}

// What the points are for: the power they go to, its rank, and its points against those it needs. A
// finished power flashes white while the next one comes in.
PowerCollector& InventoryPowerCollector(InventoryView& view, eng::SceneObject& parent) {
    auto& panel = Panel(parent, "PowerCollector", MenuArt::Current().DarkPanel(), {0, 610}, {960, 110});
    eng::SceneObject& root = panel.GetObject();
    PowerCollector::Parts parts;
    auto& caption =
        Label(root, "Caption", "Next power", 24, TextOnDarkSecondary, {70, 30}, {700, 30}, eng::TextAlignment::Left);
    // What goes when every power is unlocked.
    auto& progress = Centered(root, "Progress", {0, 0}, {960, 110}).GetObject();
    auto& power = Centered(progress, "Power", {-410, 0}, {90, 90}).GetObject().AddComponent<eng::Image>();
    power.SetPreserveAspect(true);
    power.SetRaycastTarget(false);
    parts.powerImage = power;
    parts.targetTransform = power.GetObject();
    parts.rankText = Label(progress, "Rank", "", 44, TextOnDark, {-330, 0}, {70, 70});
    parts.slider = PiecesBar(progress, "Bar", {70, -12}, {700, 40});
    parts.progressText = Label(progress, "Count", "", 30, TextOnDark, {70, -12}, {700, 40});
    parts.whiteScreen = Plain(root, "Flash", Rgb(0xffffff, 0), {0, 0}, {960, 110});
    auto& collector = root.AddComponent<PowerCollector>();
    collector.SetParts(parts);
    view.SetPowerCollector(&collector, &caption, &progress);
    return collector;
}

// The powers page's head, below its cards: the equipped striker and power, the striker's name and its
// bars with the power's bonus. It stands outside the page's grid.
PowersPageView& PowersHead(eng::SceneObject& page) {
    auto& panel = Panel(page, "Head", MenuArt::Current().DarkPanel(), {0, -520}, {1000, 230});
    eng::SceneObject& root = panel.GetObject();
    root.AddComponent<eng::LayoutElement>().SetIgnoreLayout(true);
    auto& striker = Centered(root, "Striker", {-360, 0}, {170, 170}).GetObject().AddComponent<eng::Image>();
    striker.SetPreserveAspect(true);
    striker.SetRaycastTarget(false);
    auto& power = Centered(root, "Power", {-360, 0}, {200, 200}).GetObject().AddComponent<eng::Image>();
    power.SetPreserveAspect(true);
    power.SetRaycastTarget(false);
    auto& name = Label(root, "Name", "", 34, TextOnDark, {120, 70}, {620, 44}, eng::TextAlignment::Left);
    auto& properties = BuildStrikerProperties(root, {120, -24}, 620, 36);
    auto& view = root.AddComponent<PowersPageView>();
    view.SetParts(&name, &power, &striker, &properties);
    return view;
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
    // At the end of the tab row, shown with its page; outside the page's grid.
    auto& info = TextButton(page, "Info", "?", ButtonStyle::Secondary, {420, 855}, {100, 100});
    info.GetObject().AddComponent<eng::LayoutElement>().SetIgnoreLayout(true);
    auto& selector = page.AddComponent<TSelector>();
    selector.SetButtonsRoot(&page);
    selector.SetButtonTemplate([card](eng::SceneObject& parent) -> TButton& { return card(parent); });
    auto& controller = page.AddComponent<TPage>();
    controller.SetSelector(&selector);
    controller.SetInfoButton(&info);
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
    auto& tabs = Centered(root, "Tabs", {0, 730}, {1000, 100}).GetObject().AddComponent<TabPanel>();

    auto& view = root.AddComponent<InventoryView>();
    // Before the pages, so the points flying from a card pass over it.
    InventoryPowerCollector(view, root);
    auto& strikers = Page(root, "Strikers");
    auto& powers = Page(root, "Powers");
    auto& pucks = Page(root, "Pucks");
    view.SetPages(&strikers, &powers, &pucks);

    const char* tabNames[3] = {"StrikersTab", "PowersTab", "PucksTab"};
    const char* captions[3] = {"Strikers", "Powers", "Pieces"};
    eng::SceneObject* pages[3] = {&strikers, &powers, &pucks};
    for (int i = 0; i < 3; ++i) {
        // Tabs stand on the screen itself, so "Inventory/PucksTab" names the pieces tab.
        auto& tab = Centered(root, tabNames[i], {-370 + float(i) * 290, 730}, {270, 100}).GetObject();
        tab.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
        tab.AddComponent<eng::Button>();
        auto& selected = Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {270, 100});
        auto& unselected = Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {270, 100});
        Label(tab, "Caption", captions[i], 40, TextOnDark, {0, 0}, {270, 60});
        auto& button = tab.AddComponent<TabButton>();
        button.SetPage(&pages[i]->AddComponent<InventoryTabPage>());
        button.SetSelectedStateObject(&selected.GetObject());
        button.SetDefaultStateObject(&unselected.GetObject());
        tabs.AddButton(button);
    }
    view.SetTabPanel(&tabs);

    auto& strikersPage = BuildPage<StrikersViewController, StrikerSelectorControllerImpl>(strikers, &StrikerCard);
    auto& pucksPage = BuildPage<PucksViewController, PucksSelectorControllerImpl>(pucks, &PuckCard);
    auto& powersPage = BuildPage<PowersViewController, PowerSelectorController>(powers, &PowerCard);
    powersPage.SetPageView(&PowersHead(powers));
    auto& controller = root.AddComponent<InventoryController>();
    controller.SetView(&view);
    controller.SetPages(&strikersPage, &pucksPage, &powersPage);
    back.OnClick().AddListener([&controller] { controller.Back(); });
    view.ShowPage(InventoryTabType::Striker);
    return controller;
}

}  // namespace carrom
