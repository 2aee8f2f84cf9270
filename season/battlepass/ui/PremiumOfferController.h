#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupController.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "store/offers/OfferControllerBase.h"

namespace carrom {

// The offers popup's page for the premium pass: it names the running season and leads to the premium
// purchase; a pass bought there counts as this page's purchase, which closes the offers.
class PremiumOfferController final : public OfferControllerBase {
public:
    static constexpr const char* Key = "PremiumPassOffer";

    void Construct(eng::Resolver& resolver) override;
    // Borrowed: parts of this page.
    void SetParts(eng::Button* purchaseButton, eng::Text* seasonTitle);
    void SetBattlePassSaveFile(std::shared_ptr<BattlePassSaveFile> file) { _battlePassSaveFile = std::move(file); }
    void SetPopupController(PopupController* popupController) { _popupController = popupController; }

    // The page names its season; it sells through the purchase popup, not through product buttons.
    void Initialize(std::vector<std::string> productIds) override;
    eng::Task<> ShowPurchasePremiumPopup();

    std::string TitleFormat = "{0} Season";

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> _purchaseButton;
    eng::Ref<eng::Text> _seasonTitle;
    std::shared_ptr<BattlePassSaveFile> _battlePassSaveFile;
    eng::Ref<PopupController> _popupController;
};

}  // namespace carrom
