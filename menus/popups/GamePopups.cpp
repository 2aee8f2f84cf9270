/*
 * Builds the game's simple popups from short descriptions of their look and fills in the few that
 * show data. RegisterTemplates stores one builder per popup class in the asset catalogue, and
 * AddTo gives a controller the same keys by name, so the two meet only through the key string. A
 * builder hands the popup the parts it made, and Initialize later writes the data into them.
 */
#include "menus/popups/GamePopups.h"

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/FailPopup.h"
#include "framework/ui/PopupButton.h"
#include "match/ui/ViewLayout.h"
#include "menus/popups/PopupLook.h"

namespace carrom {

using namespace menu_look;

void TakeYourRewardPopup::Initialize(const TakeYourRewardPopupData& data) {
    if (auto* view = _currencyView.Get()) view->SetData(data.currencyData, true);
}

void PurchaseConfirmPopup::Initialize(const PurchaseConfirmPopupData& data) {
    if (auto* picture = _picture.Get()) {
        picture->SetSprite(data.picture);
        // A purchase without a picture hides the image, and a later one that has a picture turns
        // it on again.
        picture->GetObject().SetActive(data.picture != nullptr);
    }
    if (auto* title = _title.Get()) {
        title->SetText(data.title);
        title->GetObject().SetActive(!data.title.empty());
    }
    if (auto* price = _price.Get()) price->SetData(data.price, false);  // the icon beside it names the currency
}

void LevelLockPopup::Initialize(const LevelLockPopupData& data) {
    SetText(TitleText(), std::to_string(data.MinLevel));
}

namespace {

// The class name serves as both catalogue key and root object name. The builder captures copies of
// name, look and extra, since it can be called long after this function has returned.
template <class TPopup>
void Register(eng::AssetCatalog& catalog, PopupLook look,
              std::function<void(TPopup&, eng::SceneObject& panel)> extra = {}) {
    const std::string name = PopupController::ClassName<TPopup>();
    catalog.RegisterTemplate(GamePopups::KeyOf(name),
                             [name, look, extra](eng::SceneObject* parent) -> eng::SceneObject& {
                                 return BuildPopup<TPopup>(parent, name, look, extra);
                             });
}

const ButtonLook Ok{"OK", PopupResult::Yes, ButtonStyle::Primary};

struct AmountLook {
    eng::Vec2 position, size;
    float fontSize;
    eng::Color color;
};

// A currency's icon and an amount beside it on `row`, shown by the view it gives.
CurrencyView& AmountRow(eng::SceneObject& row, eng::Vec2 iconAt, float iconSize, const AmountLook& amountLook) {
    auto& icon = Centered(row, "Icon", iconAt, {iconSize, iconSize}).GetObject();
    icon.AddComponent<eng::Image>().SetPreserveAspect(true);
    auto& image = icon.AddComponent<CurrencyImage>();
    // The currency is not known while the template is built, so the image gets a sprite for each
    // of the two and the amount starts empty until the view is given its data.
    image.SetSprites(
        {{CurrencyType::Coins, MenuArt::Current().Coins()}, {CurrencyType::Gems, MenuArt::Current().Gems()}});
    auto& amount = Label(row, "Amount", "", amountLook.fontSize, amountLook.color, amountLook.position, amountLook.size,
                         eng::TextAlignment::Left);
    auto& view = row.AddComponent<CurrencyView>();
    view.AddImage(image);
    view.SetValueText(&amount);
    return view;
}

}  // namespace

const std::vector<std::string>& GamePopups::ClassNames() {
    // These strings must equal ClassName of the registered types, or the key AddTo builds finds no
    // template. A new popup for the controller needs its name here and a Register call below.
    static const std::vector<std::string> names{
        "ComingSoonPopup",        "ConnectionLostPopup",  "ExitMatchPopup", "FailPopup",
        "GameLeaveOpponentPopup", "GameLeavePopup",       "LevelLockPopup", "NotEnoughCoinsNoShopPopup",
        "NotEnoughCoinsPopup",    "NotEnoughGemsPopup",   "PowerInfoPopup", "PucksInfoPopup",
        "StrikerInfoPopup",       "PurchaseConfirmPopup", "QuitPopup",      "TakeYourRewardPopup"};
    return names;
}

void GamePopups::AddTo(PopupController& controller, const std::vector<std::string>& classNames) {
    // A name is not checked against the catalogue here, so a misspelt one is listed all the same.
    for (const auto& name : classNames.empty() ? ClassNames() : classNames) controller.AddPopup(name, KeyOf(name));
}

void GamePopups::RegisterTemplates(eng::AssetCatalog& catalog) {
    // The braces fill PopupLook in order: title, description, buttons, then close button, panel
    // size and description size, with defaults for those left out.
    Register<ComingSoonPopup>(catalog, {"Coming soon", "This part of the game is on its way.", {Ok}});
    // Whatever could not be done (no video to watch, a purchase that failed) is answered by this one.
    Register<FailPopup>(catalog, {"Not this time", "That did not work.\nPlease try again later.", {Ok}});
    Register<ConnectionLostPopup>(catalog, {"Connection lost",
                                            "Check your connection and try again.",
                                            {{"Retry", PopupResult::Yes, ButtonStyle::Primary}}});
    // Yes stands for going through with the question and No for staying, here and in QuitPopup,
    // whatever the captions say.
    Register<ExitMatchPopup>(catalog, {"Leave the match?",
                                       "The match counts as lost and the entry fee is gone.",
                                       {{"Stay", PopupResult::No, ButtonStyle::Secondary},
                                        {"Leave", PopupResult::Yes, ButtonStyle::Danger}}});
    Register<GameLeaveOpponentPopup>(catalog, {"Opponent left", "Your opponent has left the match.", {Ok}});
    // The final false leaves out the close button, so OK is the one button this popup has.
    Register<GameLeavePopup>(catalog, {"Match over", "You were away too long, so the match ended.", {Ok}, false});
    // The panel size repeats the default because the description size, 120 instead of 48, comes
    // after it in the struct.
    Register<LevelLockPopup>(catalog, {"Unlocks at level", "1", {Ok}, true, {900, 640}, 120});
    // OK answers No here: Yes is what the Shop button of NotEnoughCoinsPopup gives, so the result
    // alone tells the two apart.
    Register<NotEnoughCoinsNoShopPopup>(
        catalog,
        {"Not enough coins", "Win matches to earn more coins.", {{"OK", PopupResult::No, ButtonStyle::Primary}}});
    Register<NotEnoughCoinsPopup>(
        catalog,
        {"Not enough coins", "Get more coins in the shop?", {{"Shop", PopupResult::Yes, ButtonStyle::Primary}}});
    Register<NotEnoughGemsPopup>(
        catalog, {"Not enough gems", "Get more gems in the shop?", {{"Shop", PopupResult::Yes, ButtonStyle::Primary}}});
    Register<PowerInfoPopup>(catalog,
                             {"Powers", "A power adds force, aim or time to the striker it is used with.", {Ok}});
    Register<PucksInfoPopup>(catalog, {"Pucks", "Pucks change how your pieces look on the board.", {Ok}});
    Register<StrikerInfoPopup>(catalog, {"Strikers", "Upgrade a striker to raise its force, aim and time.", {Ok}});
    // The panel is 920 high to make room for the item. Measured from its centre, the picture
    // covers 55 to 285, the name -35 to 45 and the price -170 to -60, clear of the title, which
    // starts at 305, and of the buttons, which end at -285. The description stays empty because
    // its box lies over the same space.
    Register<PurchaseConfirmPopup>(
        catalog,
        {"Buy this item?",
         "",
         {{"Cancel", PopupResult::No, ButtonStyle::Secondary}, {"Buy", PopupResult::Yes, ButtonStyle::Primary}},
         true,
         {900, 920}},
        [](PurchaseConfirmPopup& popup, eng::SceneObject& panel) {
            // The item's picture, its name and the price, between the question and the buttons.
            auto& picture = Centered(panel, "Picture", {0, 170}, {230, 230}).GetObject().AddComponent<eng::Image>();
            picture.SetPreserveAspect(true);
            picture.SetRaycastTarget(false);
            auto& title = Label(panel, "ItemTitle", "", 52, TextOnLight, {0, 5}, {780, 80});
            auto& row = Panel(panel, "Price", MenuArt::Current().DarkPanel(), {0, -115}, {420, 110}).GetObject();
            // The icon ends at -70 (-110 + 40), just where the amount's box begins (50 - 120).
            auto& price = AmountRow(row, {-110, 0}, 80, {{50, 0}, {240, 100}, 56, TextOnDark});
            popup.SetParts({&picture, &title, &price});
        });
    Register<QuitPopup>(catalog, {"Quit game?",
                                  "See you at the table soon.",
                                  {{"Stay", PopupResult::No, ButtonStyle::Secondary},
                                   {"Quit", PopupResult::Yes, ButtonStyle::Danger}}});
    Register<TutorialWelcomePopup>(catalog, {"Welcome to carrom!",
                                             "Pot the pieces with your striker. Let us learn the two moves of a shot.",
                                             {{"Let's go", PopupResult::Yes, ButtonStyle::Primary}},
                                             false});
    Register<TutorialFinalPopup>(catalog, {"Well played!",
                                           "You are ready for your first match.",
                                           {{"Play", PopupResult::Yes, ButtonStyle::Primary}},
                                           false});
    // The description is empty because the reward row takes its place, centred at the same height
    // of 20. With no close button, Collect is the only button.
    Register<TakeYourRewardPopup>(
        catalog, {"Your reward", "", {{"Collect", PopupResult::Yes, ButtonStyle::Primary}}, false},
        [](TakeYourRewardPopup& popup, eng::SceneObject& panel) {
            auto& row = Centered(panel, "Reward", {0, 20}, {700, 160}).GetObject();
            // The larger icon needs its own offsets: it ends at -110 and the amount starts at
            // -100, ten units apart.
            popup.SetCurrencyView(&AmountRow(row, {-180, 0}, 140, {{110, 0}, {420, 140}, 72, TextOnLight}));
        });
}

}  // namespace carrom
