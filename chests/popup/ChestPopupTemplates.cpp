#include "chests/popup/ChestPopupTemplates.h"

#include "chests/ChestPicture.h"
#include "chests/cards/CoinsGemsRewardCard.h"
#include "chests/popup/ChestPopup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/GridLayout.h"
#include "menus/look/MenuLook.h"

namespace carrom {
namespace {

using namespace menu_look;

inline constexpr eng::Color LightPanelText = TextOnLight;

// A picture of art/chests.
eng::Image& Picture(eng::SceneObject& parent, const std::string& name, const std::string& art, eng::Vec2 position,
                    eng::Vec2 size) {
    return ChestPicture(parent, name, "chests/" + art, position, size);
}

eng::RectTransform& Box(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    return Centered(parent, name, position, size);
}

constexpr eng::Vec2 LargeCardSize{420, 560};
constexpr eng::Vec2 SmallCardSize{190, 250};

// A reward card's faces: the reward face with its picture and texts, the extra face with the watch-ad
// button. `scale` sizes everything from the large card's layout.
RewardCardParts BuildCardFaces(eng::SceneObject& card, float scale) {
    RewardCardParts parts;
    auto size = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    auto& group = card.AddComponent<eng::AlphaGroup>();
    parts.canvasGroup = group;

    auto& reward = Box(card, "RewardFace", {0, 0}, size(420, 560)).GetObject();
    auto& background = Picture(reward, "Background", "card.svg", {0, 0}, size(420, 560));
    background.SetPreserveAspect(false);
    parts.background = background;
    parts.rewardContainer = reward;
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
    Picture(watch.GetObject(), "AdSign", "ad_sign.svg", {-150 * scale, 50 * scale}, size(60, 60));
    extra.SetActive(false);
    return parts;
}

CoinsGemsRewardCard& BuildCoinsGemsCard(eng::SceneObject* parent, const char* name, float scale) {
    auto& root = eng::SceneObject::Create(name, parent);
    auto& rect = eng::RectTransform::Of(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(LargeCardSize * scale);
    auto& view = root.AddComponent<RewardCardView>();
    RewardCardParts parts = BuildCardFaces(root, scale);
    view.SetParts(parts);
    auto& card = root.AddComponent<CoinsGemsRewardCard>();
    card.SetView(view);
    auto& face = *parts.rewardContainer;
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
        float x = static_cast<float>((i % 4) * 36 - 54);
        float y = static_cast<float>((i / 4) * 36 - 18);
        icons.emplace_back(Picture(container, "Icon", art, {x, y}, {56, 56}).GetObject());
    }
    auto& prize = root.AddComponent<CardPrize>();
    prize.SetContainer(container);
    prize.SetObjectsToMove(std::move(icons));
    prize.Initialize();
    return prize;
}

eng::SceneObject& BuildChestPopup(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create(ChestPopupKey, parent);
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
        std::string art = std::string("chest_") +
                          (type[0] == 'B'   ? "bronze"
                           : type[0] == 'S' ? "silver"
                                            : "gold") +
                          ".svg";
        auto& picture = Picture(animation, std::string("Chest") + type, art, {0, 0}, {480, 480});
        auto& typeObject = picture.GetObject().AddComponent<RewardTypeObject>();
        typeObject.SetRewardType(type);
        parts.chests.emplace_back(typeObject);
    }
    auto& tapImage = Box(root, "TapChest", {0, -380}, {520, 520}).GetObject().AddComponent<eng::Image>();
    tapImage.SetColor({0, 0, 0, 0});
    parts.tapChestButton = tapImage.GetObject().AddComponent<eng::Button>();
    parts.cardsLeft = Label(root, "CardsLeft", "", 48, TextOnDark, {300, -200}, {160, 80});

    // The large cards, one per kind, over the chest.
    auto& cards = Box(root, "Cards", {0, 280}, LargeCardSize).GetObject();
    auto& coinsGems = BuildCoinsGemsCard(&cards, "CoinsGemsCard", 1);
    coinsGems.GetObject().SetActive(false);

    // The summary: small copies in rows of four.
    auto& small = Box(root, "SmallCards", {0, 250}, {860, 560}).GetObject();
    auto& grid = small.AddComponent<eng::GridLayout>();
    grid.SetCellSize(SmallCardSize);
    grid.SetSpacing({20, 30});
    grid.SetConstraint(eng::GridLayout::Constraint::FixedColumnCount, 4);
    grid.SetChildAlignment(eng::UiAlignment::UpperCenter);
    parts.smallCardsContainer = small;

    parts.collectAllButton =
        TextButton(root, "CollectAllButton", "Collect all", ButtonStyle::Secondary, {0, -800}, {420, 130});
    auto& openNext = TextButton(root, "OpenNextButton", "Open next", ButtonStyle::Primary, {230, -800}, {380, 130});
    parts.openNextButton = openNext;
    auto& openNextText =
        Panel(openNext.GetObject(), "Price", MenuArt::Current().RaisedPanel(), {0, 100}, {200, 70}).GetObject();
    parts.openNextText = openNextText;
    parts.openValue = Label(openNextText, "Value", "", 44, TextOnDark, {0, 0}, {200, 70});
    auto& back = TextButton(root, "BackButton", "Close", ButtonStyle::Secondary, {-230, -800}, {380, 130});
    parts.backButton = back;
    popup.AddCloseButton(back);

    // The repeated-pieces message and its coins.
    auto& extraCoins = Panel(root, "ExtraCoins", MenuArt::Current().LightPanel(), {0, -80}, {760, 110}).GetObject();
    parts.extraCoinscanvasGroup = extraCoins.AddComponent<eng::AlphaGroup>();
    parts.extraCoinsMessage = Label(extraCoins, "Message", "", 44, LightPanelText, {0, 0}, {740, 100});
    parts.extraCoinsPrize = BuildPrize(root, "ExtraCoinsPrize", "../currency/coins.svg");
    auto coinsPrize = BuildPrize(coinsGems.GetObject(), "CoinsPrize", "../currency/coins.svg");
    auto gemsPrize = BuildPrize(coinsGems.GetObject(), "GemsPrize", "../currency/gems.svg");
    coinsGems.SetPrizes(coinsPrize, gemsPrize);

    popup.SetParts(std::move(parts));
    ChestPopupCards cardSet;
    cardSet.coinsGemsRewardCard = coinsGems;
    cardSet.coinsGemsReferense = CoinsGemsSmallCardKey;
    popup.SetCards(std::move(cardSet));
    return root;
}

eng::SceneObject& BuildCoinsGemsSmallCard(eng::SceneObject* parent) {
    // Built switched off, so that its parts are wired before their creation hooks run; the summary
    // switches it on.
    auto& holder = eng::SceneObject::Create("SmallCardHolder");
    holder.SetActive(false);
    auto& card = BuildCoinsGemsCard(&holder, CoinsGemsSmallCardKey, SmallCardSize.x / LargeCardSize.x);
    card.GetObject().SetActive(false);
    card.GetObject().SetParent(parent, false);
    holder.Destroy();
    card.SetPrizes(BuildPrize(card.GetObject(), "CoinsPrize", "../currency/coins.svg"),
                   BuildPrize(card.GetObject(), "GemsPrize", "../currency/gems.svg"));
    return card.GetObject();
}

}  // namespace

void RegisterChestPopupTemplates() {
    auto& catalog = eng::AssetCatalog::Current();
    catalog.RegisterTemplate(ChestPopupKey,
                             [](eng::SceneObject* parent) -> eng::SceneObject& { return BuildChestPopup(parent); });
    catalog.RegisterTemplate(CoinsGemsSmallCardKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        return BuildCoinsGemsSmallCard(parent);
    });
}

}  // namespace carrom
