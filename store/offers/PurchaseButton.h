/*
 * Couples a price label and a button with one product id. SetParts attaches the tap listener, and
 * Initialize can then give the button a product and a price.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace carrom {

// A buy button of an offer page: its product and price.
class PurchaseButton final : public eng::Component {
public:
    // While this is empty, a tap does nothing.
    std::function<void(const std::string& productId)> OnPurchaseClick;

    void SetParts(eng::Text* price, eng::Button* button);
    void Initialize(std::string productId, const std::string& priceText);
    const std::string& ProductId() const { return _productId; }
    eng::Button* GetButton() const { return _button.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Text> _price;
    eng::Ref<eng::Button> _button;
    // Empty until Initialize.
    std::string _productId;
};

}  // namespace carrom
