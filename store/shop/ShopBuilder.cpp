/*
 * Builds the shop screen in code: a scrolling column with the offer strip, then the chest, gem and
 * coin sections, and the view and controller that run it. Build makes no tiles itself; it gives
 * the controller MakeProductView and MakeChestProduct as templates to make them with. Each section
 * reserves its height from a tile count through SectionHeight, and the chest section is measured
 * again by a callback that receives the actual number of chests.
 */
#include "store/shop/ShopBuilder.h"

#include <cctype>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayout.h"
#include "menus/look/MenuLook.h"

namespace carrom {
namespace {

using namespace menu_look;

constexpr float TileHeight = 240;
constexpr float TileSpacing = 24;

float SectionHeight(int tiles) {
    // 140 for the header and 264 for each tile with its gap, the last one's gap included: three
    // tiles take 140 + 3 * 264 = 932.
    return 140 + float(tiles) * (TileHeight + TileSpacing);
}

// A titled section whose tiles stack under its header.
eng::SceneObject& Section(eng::SceneObject& content, const char* name, const std::string& title, int tiles,
                          eng::RectTransform*& sectionRect) {
    auto& section = eng::SceneObject::Create(name, &content);
    auto& layoutElement = section.AddComponent<eng::LayoutElement>();
    const float height = SectionHeight(tiles);
    // The column in Build controls its children's heights and goes by this preferred height, so it
    // has to change together with the size below.
    layoutElement.SetPreferredHeight(height);
    sectionRect = &eng::RectTransform::Of(section);
    sectionRect->SetSizeDelta({0, height});
    // Measured from the section's middle, which puts the header's centre 60 below the top edge: y
    // = 406 for a height of 932. It depends on the height, so whoever resizes the section must
    // move the header too.
    Label(section, "Header", title, 64, TextOnDark, {0, height / 2 - 60}, {900, 100});
    // Stretched over the section but 140 shorter and shifted down by half of that, so the whole
    // 140 comes off the top, where the header is.
    auto& tilesObject = Element(section, "Tiles", {0, 0}, {1, 1}, {0, -70}, {0, -140}).GetObject();
    auto& layout = tilesObject.AddComponent<eng::VerticalLayout>();
    layout.SetSpacing(TileSpacing);
    // The layout only places the tiles; they keep the 960 by 240 they were made with.
    layout.SetChildControlWidth(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(eng::UiAlignment::UpperCenter);
    // Tiles are parented to this inner object, while sectionRect gives the caller the whole
    // section, header included.
    return tilesObject;
}

}  // namespace

std::shared_ptr<ProductConfig> ShopBuilder::DefaultProducts() {
    auto gems = MenuArt::Current().Gems();
    auto coins = MenuArt::Current().Coins();
    // The order matters: ProductConfig::SetupConfig overrides packs by position and leaves each
    // one's sprite and currency, so the first remote gem entry lands on the small gem pack.
    return std::make_shared<ProductConfig>(
        std::vector<ProductInfo>{
            {"carrom.gems.small", "Handful of Gems", false, gems, {CurrencyType::Gems, 50}},
            {"carrom.gems.medium", "Pouch of Gems", true, gems, {CurrencyType::Gems, 300}},
            {"carrom.gems.large", "Chest of Gems", false, gems, {CurrencyType::Gems, 1000}},
        },
        std::vector<ProductInfo>{
            {"carrom.coins.small", "Stack of Coins", false, coins, {CurrencyType::Coins, 2000}},
            {"carrom.coins.medium", "Bag of Coins", true, coins, {CurrencyType::Coins, 12000}},
            {"carrom.coins.large", "Vault of Coins", false, coins, {CurrencyType::Coins, 50000}},
        });
}

ProductView& ShopBuilder::MakeProductView(eng::SceneObject& parent) {
    auto& tile = Centered(parent, "ProductView", {0, 0}, {960, TileHeight}).GetObject();
    // Both backgrounds cover the same area; ProductView::Setup shows one and hides the other by
    // the pack's special flag.
    auto& normal = Panel(tile, "DefaultBackground", MenuArt::Current().RaisedPanel(), {0, 0}, {960, TileHeight});
    auto& special = Panel(tile, "SpecialBackground", MenuArt::Current().RaisedPanel(), {0, 0}, {960, TileHeight});
    special.SetColor(Rgb(0x7fb4e6));
    auto& icon = Centered(tile, "Icon", {-370, 0}, {150, 150}).GetObject().AddComponent<eng::Image>();
    icon.SetRaycastTarget(false);
    auto& title = Label(tile, "Title", "", 46, TextOnDark, {-40, 45}, {460, 80}, eng::TextAlignment::Left);
    auto& amount = Label(tile, "Amount", "", 42, TextOnDarkSecondary, {-40, -45}, {460, 70}, eng::TextAlignment::Left);
    auto& buy = TextButton(tile, "Buy", "", ButtonStyle::Primary, {320, 0}, {280, 130});
    // The price is written on the buy button itself. This relies on TextButton naming its text
    // child "Caption"; the chest tile below does the same.
    auto& price = *buy.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
    price.SetPlainText("...");
    auto& view = tile.AddComponent<ProductView>();
    // Comes after the button is made, as SetParts also attaches the tap listener to it.
    view.SetParts(&title, &icon, &amount, &price, &normal, &special, &buy);
    return view;
}

ChestProductController& ShopBuilder::MakeChestProduct(eng::SceneObject& parent) {
    auto& tile = Centered(parent, "ChestProduct", {0, 0}, {960, TileHeight}).GetObject();
    Panel(tile, "Background", MenuArt::Current().RaisedPanel(), {0, 0}, {960, TileHeight});
    auto& view = tile.AddComponent<ChestProductView>();
    // Gold stands for the kinds above it too, as in the chest slots.
    for (const char* type : {"Bronze", "Silver", "Gold"}) {
        // "Bronze" gives the object "ChestBronze" and the picture "chests/chest_bronze.svg".
        std::string kind = type;
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char can hold.
        for (auto& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
        auto& picture = Panel(tile, std::string("Chest") + type,
                              MenuArt::Current().Get("chests/chest_" + kind + ".svg", 0, 192), {-375, 0}, {170, 170});
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        // ShowChest falls back on the picture added last, so reordering the list changes what
        // unlisted types show.
        view.AddChestPicture(type, &picture.GetObject());
    }
    // The title ends before the info button, the longest league's ("Amateur League Chest") included.
    auto& title = Label(tile, "Title", "", 38, TextOnDark, {-100, 0}, {390, 80}, eng::TextAlignment::Left);
    // The row is tight: the title ends at -100 + 195 = 95, this button spans 105 to 195, and the
    // buy button starts at 320 - 120 = 200.
    auto& info = TextButton(tile, "Info", "i", ButtonStyle::Secondary, {150, 0}, {90, 90});
    auto& buy = TextButton(tile, "Buy", "", ButtonStyle::Primary, {320, 0}, {240, 130});
    auto& price = *buy.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
    // The rich-text sheet of prices: sprite 1 is the coin, sprite 2 the gem.
    price.SetSpriteSet(std::make_shared<eng::InlineSpriteSet>(
        std::vector<std::shared_ptr<eng::Sprite>>{nullptr, MenuArt::Current().Coins(), MenuArt::Current().Gems()}));
    view.SetParts(&title, &price, &info, &buy);
    auto& controller = tile.AddComponent<ChestProductController>();
    // The caller still has to supply the purchase controller, the player's file and the chest
    // actions; without either of the first two, PurchaseChest returns without buying.
    controller.SetView(&view);
    return controller;
}

ShopController& ShopBuilder::Build(eng::Scene& scene, std::shared_ptr<ProductConfig> products) {
    auto& root = eng::SceneObject::Create("Shop", scene);
    // Below the scene's popups, which share the default order.
    root.AddComponent<eng::Canvas>().SetSortingOrder(-1);
    auto& background =
        Element(root, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject().AddComponent<eng::Image>();
    background.SetColor(ScreenBackground);

    // Between the balances (180 from the top) and the main menu's tab bar (175 from the foot), which
    // stands over the shop.
    auto& area = Element(root, "Scroll", {0, 0}, {1, 1}, {0, -2.5f}, {0, -355});
    // The area's inset is 180 + 175 = 355, and its shift is (175 - 180) / 2 = -2.5, which leaves
    // exactly those two margins.
    auto& scroll = area.GetObject().AddComponent<eng::ScrollView>();
    auto& viewport = Element(area.GetObject(), "Viewport", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    viewport.GetObject().AddComponent<eng::RectMask2D>();
    // Fully transparent, but it gives a drag that begins between the tiles something to hit.
    viewport.GetObject().AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    auto& content = Element(viewport.GetObject(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // Pinned by its top edge, so the content grows downwards as sections get taller.
    content.SetPivot({0.5f, 1});
    auto& layout = content.GetObject().AddComponent<eng::VerticalLayout>();
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandHeight(false);
    layout.SetSpacing(40);
    // Makes the content as tall as its sections' preferred heights plus the spacing, which is the
    // length that can be scrolled.
    content.GetObject().AddComponent<eng::ContentSizeFitter>().SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(false);

    // The offers first, their pages at half size; the strip shows only while it has some.
    auto& offers = eng::SceneObject::Create("Offers", &content.GetObject());
    const float offerScale = 0.5f;
    // 1300 * 0.5 + 70 = 720.
    const float offersHeight = 1300 * offerScale + 70;
    offers.AddComponent<eng::LayoutElement>().SetPreferredHeight(offersHeight);
    eng::RectTransform::Of(offers).SetSizeDelta({0, offersHeight});
    auto& offerStrip = OfferContainer::Build(offers, {1000, 1300}, offerScale);
    offerStrip.SetHidesCloseButtons(true);
    offers.SetActive(false);

    eng::RectTransform* chestsRect = nullptr;
    // ChestTiles only sets the starting height; the callback below corrects it to the number of
    // tiles made.
    auto& chests = Section(content.GetObject(), "Chests", "Chests", ChestTiles, chestsRect);
    eng::RectTransform* gemsRect = nullptr;
    eng::RectTransform* coinsRect = nullptr;
    // SetupConfig never adds or removes a pack, so a height taken from the count here still fits
    // after the remote values are applied. The products must not be null.
    auto& gems =
        Section(content.GetObject(), "Gems", "Gems", static_cast<int>(products->GemProducts().size()), gemsRect);
    auto& coins =
        Section(content.GetObject(), "Coins", "Coins", static_cast<int>(products->CoinProducts().size()), coinsRect);
    Label(root, "Title", "Shop", 80, TextOnDark, {0, 880}, {900, 120});

    auto& view = root.AddComponent<ShopView>();
    view.SetParts(&scroll, &chests, gemsRect, &gems, coinsRect, &coins);
    auto& controller = root.AddComponent<ShopController>();
    controller.SetView(&view);
    // Moved only here, since the section heights above are read from the same products.
    controller.SetProductConfig(std::move(products));
    controller.SetOffers(nullptr, &offerStrip);
    controller.SetProductViewTemplate([](eng::SceneObject& parent) -> ProductView& { return MakeProductView(parent); });
    // The callback is kept by the controller, so it holds a reference it can check instead of
    // assuming the section still exists.
    eng::Ref<eng::SceneObject> chestsSection(chestsRect->GetObject());
    controller.SetChestTilesMade([chestsSection](int count) {
        if (auto* section = chestsSection.Get()) {
            // Two chests give 140 + 2 * 264 = 668 and a header at y = 274; with none the section
            // shrinks to 0 and is hidden.
            const float height = count > 0 ? SectionHeight(count) : 0;
            section->GetComponent<eng::LayoutElement>()->SetPreferredHeight(height);
            eng::RectTransform::Of(*section).SetSizeDelta({0, height});
            eng::RectTransform::Of(*section->FindChild("Header")).SetAnchoredPosition({0, height / 2 - 60});
            section->SetActive(count > 0);
        }
    });
    // A tile made this way has a blank title and price until its Setup is called with a chest.
    controller.SetChestProductTemplate(
        [](eng::SceneObject& parent) -> ChestProductController& { return MakeChestProduct(parent); });
    return controller;
}

}  // namespace carrom
