/*
 * Runs one striker's card: picks a state from the striker's record, shows the parts of that state
 * and plays the paid upgrade to the next one. SetupData and UpgradeAsync share the record,
 * _targetPieces and _cardState, so the record is read first, the state chosen next and the parts
 * shown last. UpgradeAsync pays and saves before it animates, then reads the record again and
 * brings the card to the top level, to the pieces bar or back to the upgrade button. The card can
 * be destroyed during an await, so the flow checks its own reference before it touches members
 * again. Construct has to come before SetupData, which asks the upgrade engine for the record.
 */
#include "menus/inventory/StrikerButton.h"

#include <algorithm>
#include <string>

#include "chests/widgets/CardPrize.h"
#include "engine/tween/Tweens.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {
namespace {

// Parts are optional: this helper and the two below accept null, so callers pass a part without
// checking it first.
void Show(eng::SceneObject* object, bool value) {
    if (object) object->SetActive(value);
}
void Write(eng::Text* text, const std::string& value) {
    if (text) text->SetPlainText(value);
}
eng::SceneObject* ObjectOf(eng::Component* component) {
    return component ? &component->GetObject() : nullptr;
}

}  // namespace

void StrikerButton::Construct(eng::Resolver& resolver) {
    _upgradeEngine = resolver.Get<UpgradeEngine>();
    _eventBus = resolver.Get<IEventBus>();
    // Purchases may be absent; UpgradeAsync then returns false before it changes anything. Only
    // the raw pointer is kept, so the controller has to be owned elsewhere for as long as the card
    // uses it.
    if (auto purchases = resolver.TryGet<InGamePurchaseController>()) _purchases = purchases.get();
}

void StrikerButton::OnCreated() {
    // The pieces text follows _progress, so a tween of that number in SetProggressBarAsync
    // rewrites the text as it runs.
    _progressSubscription = _progress.SubscribeToChanges([this](const int& value) { SetProgressText(value); });
}

void StrikerButton::SetCardParts(const Parts& parts) {
    // The old button lets go of its listener before _parts is replaced, while the pointer to it is
    // still at hand. Otherwise setting the same button twice would leave two listeners on it.
    if (_parts.upgradeButton) _parts.upgradeButton->OnClick().RemoveListener(_upgradeListener);
    _parts = parts;
    if (parts.upgradeButton)
        _upgradeListener = parts.upgradeButton->OnClick().AddListener([this] { eng::Forget(UpgradeAsync()); });
}

void StrikerButton::ReadRecord() {
    // Looks the record up by _skin, which must be set by then. UpgradeAsync calls this again after
    // paying, to get the record of the raised level and its new target. Without a next entry the
    // target is 0.
    _strikerViewInfo = _upgradeEngine->GetStrikerData(_skin);
    _targetPieces = _strikerViewInfo.NewParams ? _strikerViewInfo.NewParams->UpgradePieces : 0;
}

void StrikerButton::SetupData(const StrikerViewInfo& data, PowerCollector* powerCollector) {
    InventoryButton::SetupData(data);
    Write(_parts.rarityText, data.Rarity);
    SetRarityBackgrounds(data.Rarity);
    _skin = data.Skin;
    _powerCollector = powerCollector;
    ReadRecord();
    // Set up again mid-upgrade (a tab switched), the running flow brings the card to its state.
    if (_upgrading) return;
    ChooseState();
    ShowState();
    // Only the Progress state shows this bar, so the other states leave its number as it was.
    if (_cardState == CardState::Progress) SetInitialProgress(_strikerViewInfo.OldPieces);
}

// The order of the tests decides: a locked striker stays Locked however many pieces it has, and
// one at the top never asks for pieces. Between them, with a target of 10, 10 or 12 pieces give
// Upgrade and 9 give Progress.
void StrikerButton::ChooseState() {
    const StrikerViewInfo& info = _strikerViewInfo;
    if (info.Level <= 0)
        _cardState = CardState::Locked;
    else if (info.IsTopLevel)
        _cardState = CardState::TopLevel;
    else if (info.OldPieces >= _targetPieces)
        _cardState = CardState::Upgrade;
    else
        _cardState = CardState::Progress;
}

// Switches the state's parts on and the others off from _cardState alone, so it can follow any
// earlier state.
void StrikerButton::ShowState() {
    const StrikerViewInfo& info = _strikerViewInfo;
    const int reward = info.NewParams ? info.NewParams->UpgradeReward : 0;
    eng::SceneObject* upgrade = ObjectOf(_parts.upgradeButton);
    Show(upgrade, _cardState == CardState::Upgrade);
    // An earlier upgrade shrank the button and the power points to 0; shown again without this
    // reset, they would be active but invisible.
    if (upgrade && _cardState == CardState::Upgrade) upgrade->GetTransform().SetLocalScale({1, 1, 1});
    Show(_parts.powerPoints, _cardState == CardState::Upgrade);
    if (_parts.powerPoints && _cardState == CardState::Upgrade)
        _parts.powerPoints->GetTransform().SetLocalScale({1, 1, 1});
    Show(_parts.progressContainer, _cardState == CardState::Progress);
    Show(ObjectOf(_parts.lockSlider), _cardState == CardState::Locked);
    Show(ObjectOf(_parts.lockProgress), _cardState == CardState::Locked);
    Write(_parts.level, "Level " + std::to_string(info.Level));
    Write(_parts.powerPointsText, "+" + std::to_string(reward));
    auto* properties = _parts.properties;
    switch (_cardState) {
        case CardState::Locked:
            if (_parts.lockSlider)
                _parts.lockSlider->SetValueWithoutNotify(PiecesFill(info.OldPieces, info.UnlockPieces));
            Write(_parts.lockProgress, PiecesText(info.OldPieces, info.UnlockPieces));
            if (properties) properties->SetupData(_skin);
            break;
        case CardState::TopLevel:
            if (properties) properties->SetupData(_skin);
            break;
        case CardState::Upgrade:
            Write(_parts.upgradePrice, std::to_string(info.NewParams ? info.NewParams->UpgradePrice : 0));
            // Only this state passes two different records, which lets the bars show what the
            // upgrade adds. The others show the striker as it is.
            if (properties && info.OldParams && info.NewParams) properties->SetupData(*info.OldParams, *info.NewParams);
            break;
        case CardState::Progress:
            if (properties) properties->SetupData(_skin);
            break;
    }
}

void StrikerButton::SetProgressText(int value) {
    Write(_parts.upgradeProgress, PiecesText(value, _targetPieces));
}

void StrikerButton::SetInitialProgress(int amount) {
    // Notification is forced because the text also depends on _targetPieces: 5 pieces may stay 5
    // while the target goes from 10 to 20.
    _progress.SetValueAndForceNotify(amount);
    SetProgressText(amount);
    if (_parts.upgradeSlider) _parts.upgradeSlider->SetValueWithoutNotify(PiecesFill(amount, _targetPieces));
}

// Completes at once for a null object, so the flow can await an optional part like any other.
eng::Task<> StrikerButton::ScaleAsync(eng::SceneObject* object, float scale, eng::Ease ease) {
    if (!object) co_return;
    // Built before it is awaited: g++ 12 destroys the captures of temporaries in a co_await twice.
    eng::Tween tween = eng::Tweens::Scale(object->GetTransform(), scale, _scaleDuration).SetEase(ease);
    tween.SetLink(eng::Ref<eng::SceneObject>(object));
    auto scaled = tween.AwaitAsync();
    co_await scaled;
}

eng::Task<bool> StrikerButton::UpgradeAsync() {
    // One upgrade at a time: a second tap while the first runs does nothing.
    if (_upgrading || _cardState != CardState::Upgrade || !_purchases || !_strikerViewInfo.NewParams) co_return false;
    // Lives in the coroutine's frame, not in the card, so it can still be asked after an await
    // whether the card exists.
    eng::Ref<StrikerButton> self(this);
    // Taps are refused until the flow ends, however it ends.
    struct Running {
        eng::Ref<StrikerButton> button;
        // Runs at every co_return below, and goes through the reference because the card may be
        // gone by then.
        ~Running() {
            if (auto* b = button.Get()) b->_upgrading = false;
        }
    } running{self};
    // Set before the first await, so a tap during the purchase already finds the upgrade running.
    _upgrading = true;
    // Copied now because ReadRecord later replaces the record, whose price and reward then belong
    // to the next level.
    const int price = _strikerViewInfo.NewParams->UpgradePrice;
    const int reward = _strikerViewInfo.NewParams->UpgradeReward;
    // The level and the reward's points are saved with the price, before any animation: a card destroyed
    // midway (the screen left) or a game closed during the flight loses neither.
    struct Upgrade {
        bool collecting = false;
        PowerCollector::Snapshot before, after;
    };
    // Shared between this flow and the grant, which is moved into the purchase and fills in the
    // snapshots there.
    auto upgrade = std::make_shared<Upgrade>();
    // The snapshots enclose the change: one before the level is raised, one after the points are
    // added. A refused upgrade returns false before any points are given, and points are added
    // only if the first read succeeded. It captures values rather than the card, so it does not
    // need the card to be alive.
    auto grant = [engine = _upgradeEngine, skin = _skin, reward, upgrade] {
        upgrade->collecting = PowerCollector::Read(*engine, upgrade->before);
        if (!engine->UpgradeStriker(skin)) return false;
        if (upgrade->collecting) engine->AddPowerPoints(reward);
        PowerCollector::Read(*engine, upgrade->after);
        return true;
    };
    bool paid = co_await _purchases->TryPurchase(_skin, CurrencyType::Coins, price, false, false, PurchaseCharge::Now,
                                                 std::move(grant));
    // Nothing on the card has changed yet, so it stays in Upgrade and can be tapped again.
    if (!paid) co_return false;
    // The missions count the upgrade however far the animations get.
    struct Counted {
        std::shared_ptr<IEventBus> bus;
        ~Counted() {
            if (bus) bus->Post(UpgradeStrikerEventMessage());
        }
    };
    // Held by pointer so that the event can be posted early by the reset below; on an earlier
    // return the destructor posts it. Either way it is posted once.
    auto counted = std::make_unique<Counted>();
    counted->bus = _eventBus;
    if (!self.Get()) co_return true;
    ReadRecord();

    co_await ScaleAsync(ObjectOf(_parts.upgradeButton), 0, eng::Ease::InBack);
    if (!self.Get()) co_return true;
    if (upgrade->collecting) {
        auto collected = CollectPowerPointsAsync(reward, upgrade->before, upgrade->after);
        co_await collected;
    }
    if (!self.Get()) co_return true;
    co_await ScaleAsync(_parts.powerPoints, 0, eng::Ease::InBack);
    if (!self.Get()) co_return true;
    counted.reset();
    if (_strikerViewInfo.IsTopLevel) {
        _cardState = CardState::TopLevel;
        ShowState();
        co_return true;
    }
    // Number, bar and scale are all zero before ShowState activates the container, so it grows
    // from nothing and fills from an empty bar.
    SetInitialProgress(0);
    if (_parts.progressContainer) _parts.progressContainer->GetTransform().SetLocalScale({0, 0, 0});
    _cardState = CardState::Progress;
    ShowState();
    co_await ScaleAsync(_parts.progressContainer, 1, eng::Ease::OutBack);
    if (!self.Get()) co_return true;
    // With a target of 10, 4 pieces left fill the bar to 4 and the card stays in Progress; 12 fill
    // it to 10, and the upgrade button then returns for the next level.
    const int left = _strikerViewInfo.OldPieces;
    if (left > 0) co_await SetProggressBarAsync(left);
    if (!self.Get()) co_return true;
    if (left >= _targetPieces) co_await ChangeProgressToUpgrade();
    co_return true;
}

eng::Task<> StrikerButton::CollectPowerPointsAsync(int powerPoints, PowerCollector::Snapshot before,
                                                   PowerCollector::Snapshot after) {
    // A local reference, because _powerCollector cannot be read once the card is destroyed during
    // the flight.
    eng::Ref<PowerCollector> collector = _powerCollector;
    if (!collector) co_return;
    eng::SceneObject* target = collector->TargetTransform();
    // Without a prize or a target the flight is skipped, but the points are still counted in
    // below.
    if (auto* prize = _parts.powerPrize; prize && target) {
        auto seq = eng::Tweens::CreateSequence();
        seq.Pause();
        prize->MoveReward(seq, target->GetTransform());
        seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
        seq.Play();
        auto flown = seq.AwaitAsync();
        co_await flown;
    }
    // The collector outlives the card; it counts the points in even when the card went meanwhile. Another
    // card's points still counting go first, and these start where those end.
    if (!collector) co_return;
    auto counted = collector->ShowAddedPointsAsync(std::move(before), powerPoints, std::move(after), {});
    co_await counted;
}

eng::Task<> StrikerButton::SetProggressBarAsync(int amount) {
    // Capped at the target, so 12 pieces of 10 end as a full bar reading 10.
    const int shown = std::min(amount, _targetPieces);
    auto seq = eng::Tweens::CreateSequence();
    if (auto* slider = _parts.upgradeSlider) {
        // The tween's callbacks hold a reference rather than the raw pointer, so they do nothing
        // once the slider is gone.
        eng::Ref<eng::Slider> ref(slider);
        seq.Insert(0, eng::Tweens::To<float>([ref] { return ref ? ref->Value() : 0.0f; },
                                             [ref](float v) {
                                                 if (ref) ref->SetValueWithoutNotify(v);
                                             },
                                             PiecesFill(shown, _targetPieces), _progressBarDuration));
    }
    // Starts at 0 with the bar's duration, so number and bar arrive together.
    seq.Insert(0, ReactiveExtension::TweenValue(_progress, shown, _progressBarDuration));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    auto filled = seq.AwaitAsync();
    co_await filled;
}

eng::Task<> StrikerButton::ChangeProgressToUpgrade() {
    eng::Ref<StrikerButton> self(this);
    // Refers to the card's own member, so it may be read after an await only once self has been
    // checked.
    const StrikerViewInfo& info = _strikerViewInfo;
    Write(_parts.upgradePrice, std::to_string(info.NewParams ? info.NewParams->UpgradePrice : 0));
    co_await ScaleAsync(_parts.progressContainer, 0, eng::Ease::InBack);
    if (!self.Get()) co_return;
    eng::SceneObject* upgrade = ObjectOf(_parts.upgradeButton);
    // Both are scaled to 0 before they are activated, so neither appears at full size before it
    // grows.
    for (auto* object : {upgrade, _parts.powerPoints})
        if (object) object->GetTransform().SetLocalScale({0, 0, 0});
    Show(_parts.powerPoints, true);
    Show(_parts.progressContainer, false);
    Show(upgrade, true);
    Write(_parts.powerPointsText, "+" + std::to_string(info.NewParams ? info.NewParams->UpgradeReward : 0));
    // The state allows an upgrade from here, yet taps are still refused until UpgradeAsync ends
    // and clears _upgrading.
    _cardState = CardState::Upgrade;
    auto seq = eng::Tweens::CreateSequence();
    for (auto* object : {upgrade, _parts.powerPoints})
        if (object)
            seq.Insert(0, eng::Tweens::Scale(object->GetTransform(), 1.0f, _scaleDuration).SetEase(eng::Ease::OutBack));
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    auto grown = seq.AwaitAsync();
    co_await grown;
    if (!self.Get()) co_return;
    if (_parts.properties && info.OldParams && info.NewParams)
        _parts.properties->SetupData(*info.OldParams, *info.NewParams);
}

void StrikerButton::OnDestroyed() {
    // The callback captures this card and writes to its parts, so it is ended before they are
    // cleared.
    _progressSubscription.Dispose();
    // The card's parts are its own children and go with it.
    _parts = {};
    InventoryButton::OnDestroyed();
}

}  // namespace carrom
