/*
 * Turns a tap into OnPurchaseClick with the product id; both are read at the tap, so they may be
 * set or replaced after SetParts.
 */
#include "store/offers/PurchaseButton.h"

namespace carrom {

void PurchaseButton::SetParts(eng::Text* price, eng::Button* button) {
    _price = price;
    _button = button;
    if (_button)
        _button->OnClick().AddListener([this] {
            if (OnPurchaseClick) OnPurchaseClick(_productId);
        });
}

void PurchaseButton::Initialize(std::string productId, const std::string& priceText) {
    _productId = std::move(productId);
    if (_price) _price->SetPlainText(priceText);
}

void PurchaseButton::OnDestroyed() {
    // The listener captures this, so it must not outlast the component.
    if (_button) _button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
