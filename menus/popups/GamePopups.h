#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/CurrencyData.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupResult.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/CurrencyView.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/PurchaseConfirmPopupData.h"

namespace carrom {

// The game's plain popups: nothing of their own beyond the popup base; texts, buttons and the result of
// each button come with their templates.
class ComingSoonPopup final : public PopupView<> {};
class ConnectionLostPopup final : public PopupView<> {};
class ExitMatchPopup final : public PopupView<> {};
class GameLeaveOpponentPopup final : public PopupView<> {};
class GameLeavePopup final : public PopupView<> {};
class NotEnoughCoinsNoShopPopup final : public PopupView<> {};
class NotEnoughCoinsPopup final : public PopupView<> {};
class NotEnoughGemsPopup final : public PopupView<> {};
class PowerInfoPopup final : public PopupView<> {};
class PucksInfoPopup final : public PopupView<> {};
class StrikerInfoPopup final : public PopupView<> {};
class QuitPopup final : public PopupView<> {};
// The tutorial's first and last words; placed in its scene, not listed for the popup controller.
class TutorialWelcomePopup final : public PopupView<> {};
class TutorialFinalPopup final : public PopupView<> {};

struct TakeYourRewardPopupData {
    CurrencyData currencyData;
    explicit TakeYourRewardPopupData(CurrencyData data) : currencyData(data) {}
};

// The reward just credited: the currency's icon and "50 Coins".
class TakeYourRewardPopup final : public PopupView<TakeYourRewardPopupData> {
public:
    void SetCurrencyView(CurrencyView* view) { _currencyView = view; }
    CurrencyView* GetCurrencyView() const { return _currencyView.Get(); }
    void Initialize(const TakeYourRewardPopupData& data) override;

private:
    eng::Ref<CurrencyView> _currencyView;
};

// "Buy this item?" with the item and what it costs.
class PurchaseConfirmPopup final : public PopupView<PurchaseConfirmPopupData> {
public:
    struct Parts {
        eng::Image* picture = nullptr;
        eng::Text* title = nullptr;
        CurrencyView* price = nullptr;
    };
    void SetParts(const Parts& parts) {
        _picture = parts.picture;
        _title = parts.title;
        _price = parts.price;
    }
    void Initialize(const PurchaseConfirmPopupData& data) override;

private:
    eng::Ref<eng::Image> _picture;
    eng::Ref<eng::Text> _title;
    eng::Ref<CurrencyView> _price;
};

struct LevelLockPopupData {
    explicit LevelLockPopupData(int minLevel) : MinLevel(minLevel) {}
    const int MinLevel;
};

// A league or a challenge opens at a level: its description is that level.
class LevelLockPopup final : public PopupView<LevelLockPopupData> {
public:
    void Initialize(const LevelLockPopupData& data) override;
};

// The templates of these popups, registered in the asset catalogue under "popups/<ClassName>", and the
// lines of a scene's popup list that name them.
class GamePopups {
public:
    static std::string KeyOf(const std::string& className) { return "popups/" + className; }
    static const std::vector<std::string>& ClassNames();

    static void RegisterTemplates(eng::AssetCatalog& catalog);
    // Lists each of `classNames` (every one of them when empty) in the controller's popup list.
    static void AddTo(PopupController& controller, const std::vector<std::string>& classNames = {});
};

}  // namespace carrom
