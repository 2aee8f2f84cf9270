#pragma once
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/CurrencyView.h"
#include "store/purchase/ConversionPopupData.h"

namespace carrom {

// Offers a gems-to-coins pack; Yes accepts it.
class ConversionPopup final : public PopupView<ConversionPopupData> {
public:
    // Its template's key; the scene's popup controller lists the class under it.
    static std::string Key();
    static void RegisterTemplate(eng::AssetCatalog& catalog);

    // Children of the popup, set by its template.
    void SetViews(CurrencyView* coinView, CurrencyView* gemView) {
        CoinView = coinView;
        GemView = gemView;
    }
    void Initialize(const ConversionPopupData& data) override;

    eng::Ref<CurrencyView> CoinView;
    eng::Ref<CurrencyView> GemView;
};

}  // namespace carrom
