#include "menus/inventory/StrikerButton.h"

#include <string>

#include "season/events/UpgradeStrikerEventMessage.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {
namespace {

void Show(eng::SceneObject* object, bool value) {
    if (object) object->SetActive(value);
}
void Write(eng::Text* text, const std::string& value) {
    if (text) text->SetPlainText(value);
}

std::string PropertiesText(const StrikerParameters& params, const StrikerParameters& power) {
    return "Force " + std::to_string(params.Force + power.Force) + "   Aim " + std::to_string(params.Aim + power.Aim) +
           "   Time " + std::to_string(params.Time + power.Time);
}

}  // namespace

void StrikerButton::Construct(eng::Resolver& resolver) {
    _upgradeEngine = resolver.Get<UpgradeEngine>();
    _itemDataProvider = resolver.Get<ItemDataProvider>();
    _eventBus = resolver.Get<IEventBus>();
    if (auto purchases = resolver.TryGet<InGamePurchaseController>()) _purchases = purchases.get();
}

void StrikerButton::SetCardParts(const Parts& parts) {
    if (_parts.upgradeButton) _parts.upgradeButton->OnClick().RemoveListener(_upgradeListener);
    _parts = parts;
    if (parts.upgradeButton)
        _upgradeListener = parts.upgradeButton->OnClick().AddListener([this] { eng::Forget(UpgradeAsync()); });
}

void StrikerButton::ReadRecord() {
    _strikerViewInfo = _upgradeEngine->GetStrikerData(_skin);
    _targetPieces = _strikerViewInfo.NewParams ? _strikerViewInfo.NewParams->UpgradePieces : 0;
}

void StrikerButton::SetupData(const StrikerViewInfo& data) {
    InventoryButton::SetupData(data);
    Write(_parts.rarityText, data.Rarity);
    _skin = data.Skin;
    ReadRecord();
    ShowState();
}

void StrikerButton::ShowState() {
    const StrikerViewInfo& info = _strikerViewInfo;
    if (info.Level <= 0)
        _cardState = CardState::Locked;
    else if (info.IsTopLevel)
        _cardState = CardState::TopLevel;
    else if (info.OldPieces >= _targetPieces)
        _cardState = CardState::Upgrade;
    else
        _cardState = CardState::Progress;
    const StrikerParameters& power = _itemDataProvider->GetCurrentPowerParams();
    const StrikerParameters& now = info.OldParams ? *info.OldParams : StrikerParameters{};
    const int reward = info.NewParams ? info.NewParams->UpgradeReward : 0;
    Show(_parts.upgradeButton ? &_parts.upgradeButton->GetObject() : nullptr, _cardState == CardState::Upgrade);
    Show(_parts.powerPoints, _cardState == CardState::Upgrade);
    Show(_parts.progressContainer, _cardState == CardState::Progress);
    Write(_parts.level, "Level " + std::to_string(info.Level));
    Write(_parts.powerPointsText, "+" + std::to_string(reward));
    switch (_cardState) {
        case CardState::Locked:
            if (_parts.lockSlider)
                _parts.lockSlider->SetValueWithoutNotify(PiecesFill(info.OldPieces, info.UnlockPieces));
            Write(_parts.lockProgress, PiecesText(info.OldPieces, info.UnlockPieces));
            Write(_parts.properties, PropertiesText(now, power));
            break;
        case CardState::TopLevel:
            Write(_parts.properties, PropertiesText(now, power));
            break;
        case CardState::Upgrade:
            Write(_parts.upgradePrice, std::to_string(info.NewParams ? info.NewParams->UpgradePrice : 0));
            Write(_parts.properties, PropertiesText(info.NewParams ? *info.NewParams : now, power));
            break;
        case CardState::Progress:
            SetInitialProgress(info.OldPieces);
            Write(_parts.properties, PropertiesText(now, power));
            break;
    }
    Show(_parts.lockSlider ? &_parts.lockSlider->GetObject() : nullptr, _cardState == CardState::Locked);
    Show(_parts.lockProgress ? &_parts.lockProgress->GetObject() : nullptr, _cardState == CardState::Locked);
}

void StrikerButton::SetInitialProgress(int amount) {
    Write(_parts.upgradeProgress, PiecesText(amount, _targetPieces));
    if (_parts.upgradeSlider) _parts.upgradeSlider->SetValueWithoutNotify(PiecesFill(amount, _targetPieces));
}

eng::Task<bool> StrikerButton::UpgradeAsync() {
    // One upgrade at a time: a second tap while the first is paying does nothing.
    if (_upgrading || _cardState != CardState::Upgrade || !_purchases || !_strikerViewInfo.NewParams) co_return false;
    _upgrading = true;
    eng::Ref<StrikerButton> self(this);
    const int price = _strikerViewInfo.NewParams->UpgradePrice;
    const int reward = _strikerViewInfo.NewParams->UpgradeReward;
    bool paid = co_await _purchases->TryPurchase(_skin, CurrencyType::Coins, price, false, false);
    if (!self.Get()) co_return paid;
    _upgrading = false;
    if (!paid) co_return false;
    _upgradeEngine->UpgradeStriker(_skin);
    ReadRecord();
    int rank = 0, points = 0;
    const StrikerInventoryItem* power = nullptr;
    if (_upgradeEngine->GetUnlockingPower(power, rank, points)) {
        _upgradeEngine->AddPowerPoints(reward);
        if (_onPowerPoints) _onPowerPoints();
    }
    _eventBus->Post(UpgradeStrikerEventMessage());
    ShowState();
    co_return true;
}

void StrikerButton::OnDestroyed() {
    // The card's parts are its own children and go with it.
    _parts = {};
    InventoryButton::OnDestroyed();
}

}  // namespace carrom
