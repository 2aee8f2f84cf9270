/*
 * Writes the pack's coins and gems into their labels as plain numbers, passing over a label that
 * is unset.
 */
#include "store/purchase/ConversionPopup.h"

#include <string>

#include "engine/ui/Text.h"

namespace carrom {

void ConversionPopup::Initialize(const ConversionPopupData& data) {
    if (CoinView) CoinView->SetPlainText(std::to_string(data.Conversion().Coins));
    if (GemView) GemView->SetPlainText(std::to_string(data.Conversion().Gems));
}

}  // namespace carrom
