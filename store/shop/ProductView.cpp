/*
 * Shows one currency pack as a tile and reports a tap on its button through OnClick, with the pack
 * last given to Setup. Setup fills everything but the price, which UpdatePrice writes separately
 * from the store's product. A part that was not set is skipped.
 */
#include "store/shop/ProductView.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "menus/currency/CurrencyFormat.h"

namespace carrom {

void ProductView::SetParts(eng::Text* title, eng::Image* icon, eng::Text* currency, eng::Text* price,
                           eng::Image* defaultBackground, eng::Image* specialBackground, eng::Button* button) {
    _titleText = title;
    _iconImage = icon;
    _currencyText = currency;
    _priceText = price;
    _defaultBackground = defaultBackground;
    _specialBackground = specialBackground;
    _button = button;
    // The component may have been created before it had a button, so the listener is attached
    // here; _clickId keeps a repeated call from adding another.
    OnCreated();
}

void ProductView::OnCreated() {
    if (!_button || _clickId) return;
    _clickId = _button->OnClick().AddListener([this] {
        if (OnClick) OnClick(_productInfo);
    });
}

void ProductView::OnDestroyed() {
    if (_button && _clickId) _button->OnClick().RemoveListener(_clickId);
    _clickId = 0;
}

void ProductView::Setup(const ProductInfo& productInfo) {
    _productInfo = productInfo;
    if (_titleText) _titleText->SetPlainText(productInfo.Name());
    if (_currencyText) _currencyText->SetPlainText(GetFormatString(productInfo.CurrencyData()));
    if (_iconImage) _iconImage->SetSprite(productInfo.Sprite());
    if (_defaultBackground) _defaultBackground->GetObject().SetActive(!productInfo.IsSpecial());
    if (_specialBackground) _specialBackground->GetObject().SetActive(productInfo.IsSpecial());
}

void ProductView::UpdatePrice(const BillingProduct* billingProduct) {
    // Without a store product or a localized price the text stays as it was, such as the builder's
    // "...".
    if (!billingProduct || billingProduct->MetaData().LocalizedPriceString.empty() || !_priceText) return;
    try {
        // The text is set only after formatting succeeds, so a format that throws is logged and
        // the earlier price remains.
        _priceText->SetPlainText(eng::text::Format(eng::text::Culture::Current(), _priceTextFormat,
                                                   billingProduct->MetaData().LocalizedPrice,
                                                   billingProduct->MetaData().IsoCurrencyCode));
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
    }
}

}  // namespace carrom
