/*
 * Lets the shop show a gem or coin pack and hear of taps on it. Parts go in first, then the pack
 * and the store's price, because values given while a part is absent are not applied to it later.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/billing/BillingProduct.h"
#include "store/shop/ProductInfo.h"

namespace carrom {

// One pack tile: title, icon, what it gives, the store's price and a buy button.
class ProductView final : public eng::Component {
public:
    // Looked up at each tap, so it can be set or replaced after SetParts; while empty, a tap does
    // nothing.
    std::function<void(const ProductInfo&)> OnClick;

    // The tile's parts, children of it.
    void SetParts(eng::Text* title, eng::Image* icon, eng::Text* currency, eng::Text* price,
                  eng::Image* defaultBackground, eng::Image* specialBackground, eng::Button* button);
    // Applies from the next UpdatePrice; a price already shown is not rewritten.
    void SetPriceTextFormat(std::string format) { _priceTextFormat = std::move(format); }

    void Setup(const ProductInfo& productInfo);
    void UpdatePrice(const BillingProduct* billingProduct);
    const ProductInfo& GetProductInfo() const { return _productInfo; }
    eng::Text* PriceText() const { return _priceText.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Text> _titleText;
    eng::Ref<eng::Image> _iconImage;
    eng::Ref<eng::Text> _currencyText;
    eng::Ref<eng::Text> _priceText;
    eng::Ref<eng::Image> _defaultBackground;
    eng::Ref<eng::Image> _specialBackground;
    eng::Ref<eng::Button> _button;
    // {0} is the localized price and {1} the ISO currency code: 4.99 and USD give "4.99 USD" where
    // the culture uses a decimal point.
    std::string _priceTextFormat = "{0:0.00} {1}";
    ProductInfo _productInfo;
    // Zero while no listener is attached.
    eng::ListenerId _clickId = 0;
};

}  // namespace carrom
