#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/CurrencyData.h"
#include "menus/currency/CurrencyImage.h"

namespace carrom {

// An amount of one currency: its icons and its number, with the button that leads to the shop.
class CurrencyView final : public eng::Component {
public:
    void SetCurrencyType(CurrencyType type) { _currencyType = type; }
    void AddImage(CurrencyImage& image) { _images.emplace_back(&image); }
    void SetValueText(eng::Text* text) { _valueText = text; }
    void SetBuyButton(eng::Button* button) { _buyButton = button; }

    CurrencyType GetCurrencyType() const { return _currencyType; }
    eng::Button* BuyButton() const { return _buyButton.Get(); }
    eng::Text* ValueText() const { return _valueText.Get(); }

    // The data's currency and amount; "250 Coins" when formatString, else "250".
    void SetData(const CurrencyData& data, bool formatString);
    void SetData(CurrencyType type, int value) { SetData(CurrencyData(type, value), false); }
    void SetText(int value) { SetText(std::to_string(value)); }
    void SetText(const std::string& value);

protected:
    void OnCreated() override { SetupImages(); }

private:
    void SetupImages();

    CurrencyType _currencyType = CurrencyType::Coins;
    std::vector<eng::Ref<CurrencyImage>> _images;
    eng::Ref<eng::Text> _valueText;
    eng::Ref<eng::Button> _buyButton;
};

}  // namespace carrom
