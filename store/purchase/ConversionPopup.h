#pragma once
#include "framework/ui/PopupView.h"
#include "store/purchase/ConversionPopupData.h"

namespace eng {
class Text;
}

namespace carrom {

// Offers a gems-to-coins pack; Yes accepts it.
class ConversionPopup final : public PopupView<ConversionPopupData> {
public:
    // Children of the popup, set by its builder.
    void SetViews(eng::Text* coinView, eng::Text* gemView) {
        CoinView = coinView;
        GemView = gemView;
    }
    void Initialize(const ConversionPopupData& data) override;

    eng::Text* CoinView = nullptr;
    eng::Text* GemView = nullptr;
};

}  // namespace carrom
