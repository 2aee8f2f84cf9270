/*
 * Spreads one currency over the view's icons and writes its amount as text.
 */
#include "menus/currency/CurrencyView.h"

#include "menus/currency/CurrencyFormat.h"

namespace carrom {

void CurrencyView::SetupImages() {
    for (auto& image : _images)
        if (auto* currencyImage = image.Get()) currencyImage->Setup(_currencyType);
}

void CurrencyView::SetData(const CurrencyData& data, bool formatString) {
    // The type has to be stored first, since SetupImages reads it to choose the icons.
    _currencyType = data.type;
    SetupImages();
    SetText(formatString ? GetFormatString(data) : std::to_string(data.value));
}

void CurrencyView::SetText(const std::string& value) {
    if (auto* text = _valueText.Get()) text->SetPlainText(value);
}

}  // namespace carrom
