#include "store/purchase/ConversionPopup.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "match/ui/ViewLayout.h"
#include "menus/currency/CurrencyImage.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"

namespace carrom {
namespace {

using namespace menu_look;

// One side of the exchange: the currency's icon and its bare amount.
CurrencyView& Side(eng::SceneObject& panel, const char* name, CurrencyType type, float x) {
    auto& side = Centered(panel, name, {x, 20}, {300, 220}).GetObject();
    auto& icon = Centered(side, "Icon", {0, 40}, {130, 130}).GetObject();
    icon.AddComponent<eng::Image>().SetPreserveAspect(true);
    auto& image = icon.AddComponent<CurrencyImage>();
    image.SetSprites(
        {{CurrencyType::Coins, MenuArt::Current().Coins()}, {CurrencyType::Gems, MenuArt::Current().Gems()}});
    auto& amount = Label(side, "Amount", "", 60, TextOnLight, {0, -75}, {300, 80});
    auto& view = side.AddComponent<CurrencyView>();
    view.SetCurrencyType(type);
    view.AddImage(image);
    view.SetValueText(&amount);
    return view;
}

}  // namespace

std::string ConversionPopup::Key() {
    return GamePopups::KeyOf(PopupController::ClassName<ConversionPopup>());
}

void ConversionPopup::Initialize(const ConversionPopupData& data) {
    if (auto* coins = CoinView.Get()) coins->SetData(CurrencyData(CurrencyType::Coins, data.Conversion().Coins), false);
    if (auto* gems = GemView.Get()) gems->SetData(CurrencyData(CurrencyType::Gems, data.Conversion().Gems), false);
}

void ConversionPopup::RegisterTemplate(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(Key(), [](eng::SceneObject* parent) -> eng::SceneObject& {
        auto& root = eng::SceneObject::Create("ConversionPopup", parent);
        root.SetActive(false);
        eng::RectTransform::Of(root).Stretch();
        root.AddComponent<eng::Image>().SetColor(Backdrop);
        auto& group = root.AddComponent<eng::AlphaGroup>();
        auto& popup = root.AddComponent<ConversionPopup>();
        view_layout::AddFades(root, group, 0.2f, popup);
        const eng::Vec2 size{900, 700};
        auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, size).GetObject();
        popup.SetTitleText(&Label(panel, "Title", "Not enough coins", 64, TextOnLight, {0, 250}, {700, 110}));
        popup.SetDescriptionText(
            &Label(panel, "Description", "Exchange gems for coins?", 44, TextOnLightSecondary, {0, 170}, {800, 70}));
        CurrencyView& gems = Side(panel, "GemView", CurrencyType::Gems, -200);
        Label(panel, "Arrow", "=", 80, TextOnLight, {0, 40}, {120, 120});
        CurrencyView& coins = Side(panel, "CoinView", CurrencyType::Coins, 200);
        popup.SetViews(&coins, &gems);
        auto& no = TextButton(panel, "No", "No thanks", ButtonStyle::Secondary, {-190, -250}, {320, 130});
        popup.AddPopupButton(no.GetObject().AddComponent<PopupButton>(PopupResult::No));
        auto& yes = TextButton(panel, "Yes", "Exchange", ButtonStyle::Primary, {190, -250}, {320, 130});
        popup.AddPopupButton(yes.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
        popup.AddCloseButton(CloseButton(panel, {size.x / 2 - 40, size.y / 2 - 40}));
        return root;
    });
}

}  // namespace carrom
