/*
 * Builds the chest popup and its three kinds of summary card as trees of scene objects, and
 * registers a builder for each with the asset catalogue under its key. The card builders take a
 * scale, so one layout serves both the large card inside the popup and its small copy. Each card
 * is a root with a view, the faces that view works with, the card component and a cluster of icons
 * that fly to a target. The popup builder gathers references to what it creates in one parts
 * struct and hands it to ChestPopup at the end, with the large cards and the keys of the small
 * ones.
 */
#include "chests/popup/ChestPopupTemplates.h"

#include <algorithm>

#include "chests/ChestPicture.h"
#include "chests/cards/CoinsGemsRewardCard.h"
#include "chests/cards/PowerCollector.h"
#include "chests/cards/PucksRewardCard.h"
#include "chests/cards/StrikerRewardCard.h"
#include "chests/popup/ChestPopup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Slider.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/look/MenuLook.h"

namespace carrom {
namespace {

using namespace menu_look;

inline constexpr eng::Color LightPanelText = TextOnLight;

// A picture of art/chests.
eng::Image& Picture(eng::SceneObject& parent, const std::string& name, const std::string& art, eng::Vec2 position,
                    eng::Vec2 size) {
    // The folder goes in front of every name, so art kept elsewhere is reached by stepping up:
    // "../currency/coins.svg" becomes "chests/../currency/coins.svg".
    return ChestPicture(parent, name, "chests/" + art, position, size);
}

eng::RectTransform& Box(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    return Centered(parent, name, position, size);
}

constexpr eng::Vec2 LargeCardSize{420, 560};
// The scale of a summary card comes from the widths alone, 190 / 420 or about 0.45. The large
// card's height then shrinks to about 253, close to the 250 given here, so a change to either size
// should keep the two proportions near each other.
constexpr eng::Vec2 SmallCardSize{190, 250};

// A reward card's faces: the reward face with its picture and texts, the extra face with the watch-ad
// button. `scale` sizes everything from the large card's layout.
RewardCardParts BuildCardFaces(eng::SceneObject& card, float scale) {
    RewardCardParts parts;
    // Sizes are written for the 420 by 560 card and shrunk here: at 0.45 a 400 by 90 text box
    // becomes about 181 by 41. Font sizes and offsets passed directly need their own factor.
    auto size = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    auto& group = card.AddComponent<eng::AlphaGroup>();
    parts.canvasGroup = group;

    auto& reward = Box(card, "RewardFace", {0, 0}, size(420, 560)).GetObject();
    auto& background = Picture(reward, "Background", "card.svg", {0, 0}, size(420, 560));
    background.SetPreserveAspect(false);
    parts.background = background;
    parts.rewardContainer = reward;
    // An empty box as large as the face: what hangs under it can be hidden apart from the
    // background, yet is still placed in the face's own coordinates.
    auto& description = Box(reward, "Description", {0, 0}, size(420, 560)).GetObject();
    parts.rewardDescriptionContainer = description;
    parts.amountText = Label(description, "Amount", "", 64 * scale, TextOnDark, {0, -150 * scale}, size(400, 90));
    parts.descriptionText =
        Label(description, "DescriptionText", "", 40 * scale, TextOnDark, {0, -220 * scale}, size(400, 70));

    auto& extra = Box(card, "ExtraFace", {0, 0}, size(420, 560)).GetObject();
    auto& extraBackground = Picture(extra, "Background", "card_extra.svg", {0, 0}, size(420, 560));
    extraBackground.SetPreserveAspect(false);
    parts.extraContainer = extra;
    auto& extraDescription = Box(extra, "Description", {0, 0}, size(420, 560)).GetObject();
    parts.extraDescriptionContainer = extraDescription;
    Label(extraDescription, "Title", "Extra", 48 * scale, TextOnDark, {0, 200 * scale}, size(400, 70));
    auto& watch =
        TextButton(extraDescription, "WatchAdButton", "Watch", ButtonStyle::Primary, {0, -200 * scale}, size(300, 100));
    parts.watchAdButton = watch;
    // The caption's scale stops at 0.6, so on a summary card it is 28.8 high instead of about
    // 21.7.
    if (auto* caption = watch.GetObject().GetComponentInChildren<eng::Text>(true))
        caption->SetFontSize(48 * std::max(scale, 0.6f));
    Picture(watch.GetObject(), "AdSign", "ad_sign.svg", {-150 * scale, 50 * scale}, size(60, 60));
    // Both faces cover the same area, so a new card starts with the reward face alone.
    extra.SetActive(false);
    return parts;
}

// Declared ahead because the puck and striker builders use it before its definition.
eng::Ref<CardPrize> BuildPrize(eng::SceneObject& parent, const char* name, const char* art);

// The reward face of a puck or striker card: the item's picture, the pieces won, its name and rarity,
// the power points it brings and the bar of pieces toward its next step.
RewardCardParts BuildPiecesFace(eng::SceneObject& card, float scale, eng::Ref<eng::Image>& picture) {
    RewardCardParts parts = BuildCardFaces(card, scale);
    // The summary's small copies keep their texts readable.
    const float fontScale = std::max(scale, 0.6f);
    auto size = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    auto at = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    eng::SceneObject& face = *parts.rewardContainer;
    eng::SceneObject& description = *parts.rewardDescriptionContainer;
    // Fills the caller's reference, which the caller then hands to the card component.
    picture = Picture(face, "Picture", "../skins/pucks/wood.svg", at(0, 95), size(230, 230));
    // The face's texts, moved where the item's picture leaves room.
    eng::RectTransform::Of(parts.amountText->GetObject()).SetAnchoredPosition(at(-130, 228));
    parts.amountText->SetFontSize(50 * fontScale);
    // At full scale the picture reaches down to -20, the name's box runs from -14 to -110 and the
    // bar below starts at -128. Moving one of them means checking its neighbours.
    auto& descriptionRect = eng::RectTransform::Of(parts.descriptionText->GetObject());
    descriptionRect.SetAnchoredPosition(at(0, -62));
    descriptionRect.SetSizeDelta(size(400, 96));
    parts.descriptionText->SetFontSize(34 * fontScale);

    // The points and the picture hang on the face itself while the bar hangs under the
    // description, so hiding the description leaves these two in view.
    auto& points = Panel(face, "PowerPoints", MenuArt::Current().DarkPanel(), at(104, 228), size(190, 70)).GetObject();
    Picture(points, "Icon", "power_point.svg", at(-62, 0), size(56, 56));
    parts.powerPoints = points;
    parts.powerPointsText = Label(points, "Value", "", 36 * fontScale, TextOnDark, at(24, 0), size(136, 60));

    // The count beside the bar, never over its yellow fill.
    auto& progress = Box(description, "Progress", at(0, -150), size(360, 44)).GetObject();
    parts.progressContainer = progress;
    // The bar spans -180 to 80 and the count 80 to 180, so they meet without overlapping and
    // together fill the 360 wide box.
    auto& bar = PiecesBar(progress, "Bar", at(-50, 0), size(260, 40));
    parts.slider = bar;
    parts.progressText = Label(progress, "Count", "", 32 * fontScale, TextOnDark, at(130, 0), size(100, 44));
    return parts;
}

// A card's object at the size of its kind, with its view.
RewardCardView& CardRoot(eng::SceneObject* parent, const char* name, float scale) {
    auto& root = eng::SceneObject::Create(name, parent);
    auto& rect = eng::RectTransform::Of(root);
    // With both anchors on the parent's middle, the size delta is the card's full size, whatever
    // the size of the parent.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(LargeCardSize * scale);
    return root.AddComponent<RewardCardView>();
}

PucksRewardCard& BuildPucksCard(eng::SceneObject* parent, const char* name, float scale) {
    auto& view = CardRoot(parent, name, scale);
    auto& root = view.GetObject();
    eng::Ref<eng::Image> picture;
    view.SetParts(BuildPiecesFace(root, scale, picture));
    auto& card = root.AddComponent<PucksRewardCard>();
    card.SetView(view);
    card.SetImages({picture});
    // The icons hang on the card's root and not on a face, so switching a face off does not hide
    // them.
    card.SetPowerPrize(BuildPrize(root, "PowerPrize", "power_point.svg"));
    return card;
}

StrikerRewardCard& BuildStrikerCard(eng::SceneObject* parent, const char* name, float scale) {
    auto& view = CardRoot(parent, name, scale);
    auto& root = view.GetObject();
    eng::Ref<eng::Image> picture;
    // Kept in a local, unlike on the puck card, because the upgrade cost must still be added
    // before the view receives the parts.
    RewardCardParts parts = BuildPiecesFace(root, scale, picture);
    auto size = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    eng::SceneObject& description = *parts.rewardDescriptionContainer;
    // The striker's Force, Aim and Time as the inventory's cards draw them, below the bar and the offer;
    // too fine to read on a summary card, which leaves them out.
    const bool withProperties = scale >= 1;
    auto& properties = BuildStrikerProperties(description, size(0, -214), 360 * scale, 26 * scale);
    // Built at every scale, so that the card component gets a properties view on the summary too;
    // there it is only switched off.
    properties.GetObject().SetActive(withProperties);
    // Shared by the pieces bar and the upgrade button, which take the same place: -150 on a
    // summary card, -128 where the properties need the room below.
    float offerY = -150;
    if (withProperties) {
        // Room for the bars: the picture, the name and the bar move up.
        auto& pictureRect = eng::RectTransform::Of(picture->GetObject());
        pictureRect.SetAnchoredPosition(size(0, 112));
        // The smaller picture now spans 14 to 210, the name 10 to -86 and the bar -106 to -150,
        // which leaves the strip around -214 to the properties.
        pictureRect.SetSizeDelta(size(196, 196));
        eng::RectTransform::Of(parts.descriptionText->GetObject()).SetAnchoredPosition(size(0, -38));
        offerY = -128;
        eng::RectTransform::Of(*parts.progressContainer).SetAnchoredPosition(size(0, offerY));
    }
    auto& upgrade = TextButton(description, "UpgradeButton", "", ButtonStyle::Primary, size(0, offerY), size(300, 80));
    auto* cost = upgrade.GetObject().GetComponentInChildren<eng::Text>(true);
    // A button without a caption skips this layout and leaves the cost reference empty. The text
    // moves right by 24 to make room for the coin on its left.
    if (cost) {
        cost->SetFontSize(38 * scale);
        eng::RectTransform::Of(cost->GetObject()).SetAnchoredPosition(size(24, 0));
    }
    parts.upgradeCost = eng::Ref<eng::Text>(cost);
    Picture(upgrade.GetObject(), "Coin", "../currency/coins.svg", size(-90, 0), size(50, 50));
    // Starts hidden, since it would cover the pieces bar.
    upgrade.GetObject().SetActive(false);
    view.SetParts(parts);
    auto& card = root.AddComponent<StrikerRewardCard>();
    card.SetView(view);
    card.SetStrikerParts(picture, properties, upgrade);
    card.SetPowerPrize(BuildPrize(root, "PowerPrize", "power_point.svg"));
    return card;
}

// The power being unlocked, slid in above the cards while points fly into it.
MovablePowerCollector& BuildPowerCollector(eng::SceneObject& parent) {
    // The place stays active and fixed. The panel inside it carries the collector and is what gets
    // switched off below, so the panel's position is relative to this place.
    auto& holder = Box(parent, "PowerCollectorPlace", {0, 680}, {720, 140}).GetObject();
    auto& panel = Panel(holder, "PowerCollector", MenuArt::Current().RaisedPanel(), {0, 0}, {720, 140});
    eng::SceneObject& root = panel.GetObject();
    PowerCollector::Parts parts;
    auto& picture = Picture(root, "Power", "../skins/powers/power-0.svg", {-290, 0}, {110, 110});
    parts.powerImage = picture;
    parts.targetTransform = picture.GetObject();
    parts.rankText = Label(root, "Rank", "", 40, TextOnDark, {-200, 0}, {70, 70});
    auto& bar = PiecesBar(root, "Bar", {90, 0}, {460, 48});
    parts.slider = bar;
    parts.progressText = Label(root, "Count", "", 36, TextOnDark, {90, 0}, {460, 48});
    // White at zero alpha, so it is invisible until its alpha is raised; added last to lie over
    // the rest of the panel.
    parts.whiteScreen = Plain(root, "Flash", Rgb(0xffffff, 0), {0, 0}, {720, 140});
    auto& collector = root.AddComponent<MovablePowerCollector>();
    collector.SetParts(parts);
    root.SetActive(false);
    return collector;
}

CoinsGemsRewardCard& BuildCoinsGemsCard(eng::SceneObject* parent, const char* name, float scale) {
    auto& view = CardRoot(parent, name, scale);
    auto& root = view.GetObject();
    RewardCardParts parts = BuildCardFaces(root, scale);
    view.SetParts(parts);
    auto& card = root.AddComponent<CoinsGemsRewardCard>();
    // The flying icons are not set here: both users of this builder, the popup and the summary
    // card, call SetPrizes afterwards.
    card.SetView(view);
    auto& face = *parts.rewardContainer;
    // Coins and gems sit on the same spot, so showing both at once would overlap them. Each takes
    // 0.55 of the card's size, 231 by 308 on the large card.
    auto& coins = Picture(face, "Coins", "../currency/coins.svg", {0, 60 * scale}, LargeCardSize * (0.55f * scale));
    auto& gems = Picture(face, "Gems", "../currency/gems.svg", {0, 60 * scale}, LargeCardSize * (0.55f * scale));
    card.SetPictures(coins.GetObject(), gems.GetObject());
    return card;
}

// Icons that fly from a card to a balance.
eng::Ref<CardPrize> BuildPrize(eng::SceneObject& parent, const char* name, const char* art) {
    auto& root = Box(parent, name, {0, 0}, {10, 10}).GetObject();
    auto& container = Box(root, "Container", {0, 0}, {10, 10}).GetObject();
    std::vector<eng::Ref<eng::SceneObject>> icons;
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, centred on the container: icon 0 lands at (-54, -18) and icon 5 at
        // (-18, 18). The offsets ignore the card's scale; with icons 56 wide the cluster is 164
        // across, which still fits a summary card of 190.
        float x = static_cast<float>((i % 4) * 36 - 54);
        float y = static_cast<float>((i / 4) * 36 - 18);
        icons.emplace_back(Picture(container, "Icon", art, {x, y}, {56, 56}).GetObject());
    }
    auto& prize = root.AddComponent<CardPrize>();
    prize.SetContainer(container);
    prize.SetObjectsToMove(std::move(icons));
    // Comes last, once the container and the icons are in place.
    prize.Initialize();
    return prize;
}

eng::SceneObject& BuildChestPopup(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create(ChestPopupKey, parent);
    // Switched off before any component is added, so that creation hooks do not run while the
    // parts are still missing. The popup is also returned in this state.
    root.SetActive(false);
    auto& rootRect = eng::RectTransform::Of(root);
    rootRect.Stretch();
    auto& backdrop = root.AddComponent<eng::Image>();
    backdrop.SetColor(ScreenBackground);
    auto& popup = root.AddComponent<ChestPopup>();
    ChestPopupParts parts;

    // Balances along the top, where the icons fly.
    auto& balances = Panel(root, "Balances", MenuArt::Current().DarkPanel(), {0, 820}, {760, 110}).GetObject();
    auto& coinsIcon = Picture(balances, "CoinsIcon", "../currency/coins.svg", {-300, 0}, {80, 80});
    auto& gemsIcon = Picture(balances, "GemsIcon", "../currency/gems.svg", {60, 0}, {80, 80});
    parts.coinsTarget = coinsIcon.GetObject();
    parts.gemsTarget = gemsIcon.GetObject();
    parts.coinsLabel = Label(balances, "CoinsLabel", "0", 52, TextOnDark, {-140, 0}, {220, 90});
    parts.gemsLabel = Label(balances, "GemsLabel", "0", 52, TextOnDark, {220, 0}, {220, 90});

    // The chest, which is also the tap area that moves to the next card.
    auto& animation = Box(root, "ChestAnimation", {0, -380}, {520, 520}).GetObject();
    parts.animationContainer = animation;
    for (const char* type : {"Bronze", "Silver", "Gold"}) {
        // The first letter picks the art, so "Silver" gives chest_silver.svg. Any letter other
        // than B or S falls through to gold, so a further type needs its own case here.
        std::string art = std::string("chest_") +
                          (type[0] == 'B'   ? "bronze"
                           : type[0] == 'S' ? "silver"
                                            : "gold") +
                          ".svg";
        // The three pictures lie exactly on top of each other; the reward type given to each tells
        // them apart.
        auto& picture = Picture(animation, std::string("Chest") + type, art, {0, 0}, {480, 480});
        auto& typeObject = picture.GetObject().AddComponent<RewardTypeObject>();
        typeObject.SetRewardType(type);
        parts.chests.emplace_back(typeObject);
    }
    // A transparent image with the same centre and size as the chest, but a child of the popup's
    // root, so moving or scaling the chest's container leaves the tap area where it is.
    auto& tapImage = Box(root, "TapChest", {0, -380}, {520, 520}).GetObject().AddComponent<eng::Image>();
    tapImage.SetColor({0, 0, 0, 0});
    parts.tapChestButton = tapImage.GetObject().AddComponent<eng::Button>();
    // The stack of cards left, beside the chest.
    auto& stack = Box(root, "CardsLeft", {330, -330}, {200, 260}).GetObject();
    std::vector<eng::Ref<SideCard>> sideCards;
    for (int i = 0; i < 3; ++i) {
        auto& card = Picture(stack, "SideCard" + std::to_string(i), "card.svg", {0, 0}, {150, 200}).GetObject();
        auto& side = card.AddComponent<SideCard>();
        side.Group = card.AddComponent<eng::AlphaGroup>();
        side.Count = Label(card, "Count", "", 64, TextOnDark, {0, 0}, {140, 90});
        sideCards.emplace_back(side);
    }
    auto& sideCardsContainer = stack.AddComponent<SideCardsContainer>();
    sideCardsContainer.SetPlaces({{160, 80, 0}, {0, 0, 30}}, {{0, 0, 0}, {0, 0, 0}}, {{16, 10, 0}, {0, 0, 8}},
                                 {{30, 20, 0}, {0, 0, 14}});
    sideCardsContainer.SetSideCards(std::move(sideCards));
    parts.sideCardsContainer = sideCardsContainer;

    // The large cards, one per kind, over the chest.
    auto& cards = Box(root, "Cards", {0, 280}, LargeCardSize).GetObject();
    auto& coinsGems = BuildCoinsGemsCard(&cards, "CoinsGemsCard", 1);
    coinsGems.GetObject().SetActive(false);
    auto& pucks = BuildPucksCard(&cards, "PucksCard", 1);
    pucks.GetObject().SetActive(false);
    auto& striker = BuildStrikerCard(&cards, "StrikerCard", 1);
    striker.GetObject().SetActive(false);

    // The summary: small copies in rows of four.
    auto& small = Box(root, "SmallCards", {0, 250}, {860, 560}).GetObject();
    auto& grid = small.AddComponent<eng::GridLayout>();
    // Four columns take 4 * 190 + 3 * 20 = 820 of the 860 width, and two rows take 2 * 250 + 30 =
    // 530 of the 560 height. A third row would run past the box.
    grid.SetCellSize(SmallCardSize);
    grid.SetSpacing({20, 30});
    grid.SetConstraint(eng::GridLayout::Constraint::FixedColumnCount, 4);
    grid.SetChildAlignment(eng::UiAlignment::UpperCenter);
    parts.smallCardsContainer = small;

    parts.collectAllButton =
        TextButton(root, "CollectAllButton", "Collect all", ButtonStyle::Secondary, {0, -800}, {420, 130});
    // This button and the close button stand 230 either side of the middle, the same distance as
    // the popup's _buttonsSpread. At 380 wide they leave a gap of 80; change the three values
    // together.
    auto& openNext = TextButton(root, "OpenNextButton", "Open next", ButtonStyle::Primary, {230, -800}, {380, 130});
    parts.openNextButton = openNext;
    // A child of the button, so the price moves and hides with it.
    auto& openNextText =
        Panel(openNext.GetObject(), "Price", MenuArt::Current().RaisedPanel(), {0, 100}, {200, 70}).GetObject();
    parts.openNextText = openNextText;
    auto& openValue = Label(openNextText, "Value", "", 44, TextOnDark, {0, 0}, {200, 70});
    // The price's "<sprite=0>" is the gem it is paid in.
    openValue.SetSpriteSet(
        std::make_shared<eng::InlineSpriteSet>(std::vector<std::shared_ptr<eng::Sprite>>{MenuArt::Current().Gems()}));
    parts.openValue = openValue;
    auto& back = TextButton(root, "BackButton", "Close", ButtonStyle::Secondary, {-230, -800}, {380, 130});
    parts.backButton = back;
    // The button is registered with the popup as a close button as well as kept in the parts,
    // through which ChestPopup places it.
    popup.AddCloseButton(back);

    // The repeated-pieces message and its coins.
    auto& extraCoins = Panel(root, "ExtraCoins", MenuArt::Current().LightPanel(), {0, -80}, {760, 110}).GetObject();
    parts.extraCoinscanvasGroup = extraCoins.AddComponent<eng::AlphaGroup>();
    parts.extraCoinsMessage = Label(extraCoins, "Message", "", 44, LightPanelText, {0, 0}, {740, 100});
    parts.extraCoinsPrize = BuildPrize(root, "ExtraCoinsPrize", "../currency/coins.svg");
    auto coinsPrize = BuildPrize(coinsGems.GetObject(), "CoinsPrize", "../currency/coins.svg");
    auto gemsPrize = BuildPrize(coinsGems.GetObject(), "GemsPrize", "../currency/gems.svg");
    coinsGems.SetPrizes(coinsPrize, gemsPrize);

    parts.powerCollector = BuildPowerCollector(root);

    // The struct is moved away here, so every part has to be filled in above this line.
    popup.SetParts(std::move(parts));
    ChestPopupCards cardSet;
    cardSet.coinsGemsRewardCard = coinsGems;
    // The large cards are passed as live objects, the small ones as catalogue keys, because the
    // popup instantiates summary copies as it needs them.
    cardSet.coinsGemsReferense = CoinsGemsSmallCardKey;
    cardSet.pucksRewardCard = pucks;
    cardSet.puckReferense = PuckSmallCardKey;
    cardSet.strikerRewardCard = striker;
    cardSet.strikerReferense = StrikerSmallCardKey;
    popup.SetCards(std::move(cardSet));
    return root;
}

// A summary card, built switched off so that its parts are wired before their creation hooks run; the
// summary switches it on.
template <class TBuild>
eng::SceneObject& BuildSmallCard(eng::SceneObject* parent, const char* key, TBuild build) {
    // A temporary parent without a parent of its own. Being inactive, it keeps everything built
    // under it inactive too.
    auto& holder = eng::SceneObject::Create("SmallCardHolder");
    holder.SetActive(false);
    auto& card = build(&holder, key, SmallCardSize.x / LargeCardSize.x);
    // The card is switched off itself before it leaves the holder; otherwise moving it under an
    // active parent would switch it on at once. The holder is destroyed only after the move, or
    // the card would go with it.
    card.GetObject().SetActive(false);
    card.GetObject().SetParent(parent, false);
    holder.Destroy();
    return card.GetObject();
}

eng::SceneObject& BuildCoinsGemsSmallCard(eng::SceneObject* parent) {
    auto& object = BuildSmallCard(parent, CoinsGemsSmallCardKey, BuildCoinsGemsCard);
    auto& card = *object.GetComponent<CoinsGemsRewardCard>();
    // Adds what the shared coins and gems builder leaves out; the puck and striker builders add
    // their own icons and need no such step.
    card.SetPrizes(BuildPrize(object, "CoinsPrize", "../currency/coins.svg"),
                   BuildPrize(object, "GemsPrize", "../currency/gems.svg"));
    return object;
}

}  // namespace

void RegisterChestPopupTemplates() {
    auto& catalog = eng::AssetCatalog::Current();
    // Each key serves both as the catalogue entry and as the name of the object built for it.
    catalog.RegisterTemplate(ChestPopupKey,
                             [](eng::SceneObject* parent) -> eng::SceneObject& { return BuildChestPopup(parent); });
    catalog.RegisterTemplate(CoinsGemsSmallCardKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildCoinsGemsSmallCard(parent);
    });
    catalog.RegisterTemplate(PuckSmallCardKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildSmallCard(parent, PuckSmallCardKey, BuildPucksCard);
    });
    catalog.RegisterTemplate(StrikerSmallCardKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildSmallCard(parent, StrikerSmallCardKey, BuildStrikerCard);
    });
}

}  // namespace carrom
