/*
 * Shows a striker entry in one of four looks: locked, gathering pieces, upgrade offer or top
 * level. A reveal takes the credit, draws the striker as it stood before those pieces, plays the
 * face and then counts the pieces in, which may lead on to the first level or to the upgrade
 * offer. The upgrade button buys the next level: everything gained is saved inside the purchase,
 * and the animation afterwards only replays it. Since other cards can change the same striker,
 * live data is read again with GetStrikerData before a step that depends on it.
 */
#include "chests/cards/StrikerRewardCard.h"

#include "engine/di/Resolver.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/skins/SkinInfo.h"
#include "season/events/UpgradeStrikerEventMessage.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {
namespace {

// Tells RevealAsync which base animation to play; everything before and after that animation is
// shared.
enum Face { LargeReveal, BigTurn, SmallTurn };

}  // namespace

void StrikerRewardCard::Construct(eng::Resolver& resolver) {
    PiecesRewardCard::Construct(resolver);
    // These services are optional: the lookups may come back empty, and the code that uses them
    // tests for that first.
    _itemDataProvider = resolver.TryGet<ItemDataProvider>();
    _eventBus = resolver.TryGet<IEventBus>();
    if (auto purchases = resolver.TryGet<InGamePurchaseController>()) _inGamePurchaseController = purchases.get();
}

void StrikerRewardCard::OnCreated() {
    PiecesRewardCard::OnCreated();
    if (auto* button = _upgradeButton.Get()) button->OnClick().AddListener([this] { OnUpgradeButton(); });
}

void StrikerRewardCard::OnDestroyed() {
    PiecesRewardCard::OnDestroyed();
    if (auto* button = _upgradeButton.Get()) button->OnClick().RemoveAllListeners();
}

eng::SceneObject* StrikerRewardCard::UpgradeButtonObject() const {
    return _upgradeButton ? &_upgradeButton->GetObject() : nullptr;
}

void StrikerRewardCard::GetStrikerData() {
    _strikerViewInfo = _upgradeEngine ? _upgradeEngine->GetStrikerData(_skin) : StrikerViewInfo{};
    // NewParams describes the next level, so its UpgradePieces is what the bar counts toward.
    // Without a next level the target is 0.
    _targetPieces = _strikerViewInfo.NewParams ? _strikerViewInfo.NewParams->UpgradePieces : 0;
}

void StrikerRewardCard::SetCommonValues() {
    SetAmountText(ChestItem().Amount);
    const StrikerInventoryItem* item = _itemDataProvider ? _itemDataProvider->GetStriker(_skin) : nullptr;
    // A striker the provider does not know is titled with its skin id and gets no rarity.
    SetDescription(item ? item->Title : _skin, item ? item->Rarity : "");
    if (_striker && _skinInfo) _striker->SetSprite(_skinInfo->GetStrikerSprite(_skin));
}

void StrikerRewardCard::SetProperties() {
    if (auto* properties = _properties.Get()) properties->SetupData(_skin);
}

void StrikerRewardCard::SetTopLevelValues() {
    _state = DisplayState::TopLevel;
    Show(View->ProgressContainer(), false);
    Show(UpgradeButtonObject(), false);
    SetProperties();
    Show(View->PowerPoints(), false);
    SetBackground(true);
}

// The look of a locked striker: the bar counts toward the unlock and the power points show its
// reward.
void StrikerRewardCard::SetZeroLevelValues() {
    _state = DisplayState::ZeroLevel;
    Show(View->ProgressContainer(), true);
    Show(UpgradeButtonObject(), false);
    SetProperties();
    // What the unlock pours into the power chain.
    SetPowerPointsText(_strikerViewInfo.UnlockReward);
    // The unlock and upgrade animations shrink this object to 0, so its scale is restored before
    // it is shown.
    SetScale(View->PowerPoints(), 1);
    Show(View->PowerPoints(), true);
    SetBackground(false);
}

void StrikerRewardCard::SetUpgradeValues() {
    _state = DisplayState::UpgradeOffer;
    // A reference into _strikerViewInfo, so GetStrikerData must have run before this; with no next
    // level, price and reward show as 0.
    const std::optional<StrikerParameters>& next = _strikerViewInfo.NewParams;
    if (auto* cost = View->UpgradeCost()) cost->SetText(std::to_string(next ? next->UpgradePrice : 0));
    SetPowerPointsText(next ? next->UpgradeReward : 0);
    SetScale(View->PowerPoints(), 1);
    Show(View->PowerPoints(), true);
    Show(View->ProgressContainer(), false);
    SetScale(UpgradeButtonObject(), 1);
    Show(UpgradeButtonObject(), true);
    // The bars show the step from this level to the next.
    if (auto* properties = _properties.Get(); properties && _strikerViewInfo.OldParams && next)
        properties->SetupData(*_strikerViewInfo.OldParams, *next);
    SetBackground(true);
}

// The look of an owned striker that still lacks pieces: the bar is visible, while the button and
// the power points are hidden.
void StrikerRewardCard::SetProgressValues() {
    _state = DisplayState::Progress;
    SetPowerPointsText(_strikerViewInfo.NewParams ? _strikerViewInfo.NewParams->UpgradeReward : 0);
    Show(View->PowerPoints(), false);
    Show(View->ProgressContainer(), true);
    Show(UpgradeButtonObject(), false);
    SetProperties();
    SetBackground(true);
}

void StrikerRewardCard::CheckZeroLevel(int level) {
    if (level != 0)
        SetProgressValues();
    else
        SetZeroLevelValues();
}

eng::Task<> StrikerRewardCard::ShowSmallRewardAsync(eng::CancellationToken ct) {
    // The summary shows the striker as the reveal left it and gives nothing.
    GetStrikerData();
    SetCommonValues();
    // The top level is tested first because a striker without a next level has a target of 0,
    // which any piece count would meet. Below the top, 12 pieces of 10 give the offer and 4 of 10
    // give the bar.
    if (_strikerViewInfo.IsTopLevel) {
        SetTopLevelValues();
    } else if (_strikerViewInfo.OldPieces >= _targetPieces) {
        SetUpgradeValues();
    } else {
        CheckZeroLevel(_strikerViewInfo.Level);
        SetScale(View->ProgressContainer(), 1);
        SetInitialProgress(_strikerViewInfo.OldPieces, _targetPieces);
    }
    co_await RewardCard::ShowSmallRewardAsync(ct);
    OnAnimation(false);
}

eng::Task<> StrikerRewardCard::ShowLargeRewardAsync(eng::CancellationToken ct) {
    return RevealAsync(LargeReveal, std::move(ct));
}

eng::Task<> StrikerRewardCard::TurnExtraToRewardBigAsync(eng::CancellationToken ct) {
    return RevealAsync(BigTurn, std::move(ct));
}

eng::Task<> StrikerRewardCard::TurnExtraToRewardSmallAsync(eng::CancellationToken ct) {
    return RevealAsync(SmallTurn, std::move(ct));
}

eng::Task<> StrikerRewardCard::RevealAsync(int face, eng::CancellationToken ct) {
    // The credit is taken before the live data is read, so that data already includes the entry's
    // pieces. What the bar starts from must therefore come from the credit.
    PieceCredit credit = TakeCredit();
    GetStrikerData();
    SetCommonValues();
    bool collecting = false;
    if (!credit.credited) {
        // Nothing to credit with: the card only shows the striker.
        CheckZeroLevel(_strikerViewInfo.Level);
    } else if (credit.topLevel) {
        SetTopLevelValues();
    } else if (credit.piecesBefore < credit.target) {
        CheckZeroLevel(credit.levelBefore);
        // The bars of the level the pieces were won at; an unlock they bring shows its own later.
        if (auto* properties = _properties.Get(); properties && _itemDataProvider) {
            // The live level may already be 1 after an unlock, so the parameters are looked up for
            // levelBefore.
            const StrikerParameters then =
                ItemDataProvider::EntryAt(_itemDataProvider->GetStriker(_skin), credit.levelBefore);
            // The same parameters serve as old and new, so the bars show one level and no step.
            properties->SetupData(then, then);
        }
        SetScale(View->ProgressContainer(), 1);
        SetInitialProgress(credit.piecesBefore, credit.target);
        collecting = true;
    } else {
        // The pieces from before this entry already reached the target, so there is no bar to fill
        // and the offer appears at once.
        SetUpgradeValues();
    }
    if (face == LargeReveal)
        co_await RewardCard::ShowLargeRewardAsync(ct);
    else if (face == BigTurn)
        co_await RewardCard::TurnExtraToRewardBigAsync(ct);
    else
        co_await RewardCard::TurnExtraToRewardSmallAsync(ct);
    // Counting waits until the face is fully shown. Repeated pieces are reported after it, and the
    // card is declared idle last.
    if (collecting) co_await CollectPiecesAsync(credit, ct);
    if (credit.repeatedPieces > 0) OnExtraCoins(credit.repeatedPieces, true);
    OnAnimation(false);
}

eng::Task<> StrikerRewardCard::CollectPiecesAsync(PieceCredit credit, eng::CancellationToken ct) {
    // With 6 pieces before and a target of 10, winning 3 gives 9 and stops after the bar; winning
    // 5 gives 11 and goes on to the unlock or the offer.
    const int newPieces = credit.piecesBefore + credit.pieces;
    co_await SetProgressBarAsync(newPieces, credit.target, ct);
    if (newPieces < credit.target) co_return;
    // An owned striker is only offered its upgrade, since that costs coins; a locked one rises to
    // the first level without a purchase.
    if (credit.levelBefore != 0)
        co_await ChangeProgressToUpgrade(ct);
    else if (credit.unlocked)
        co_await UpgradeToFirstLevel(credit, ct);
}

eng::Task<> StrikerRewardCard::ChangeProgressToUpgrade(eng::CancellationToken ct) {
    GetStrikerData();
    // The live count decides here, not the credit: if the level was bought elsewhere in the
    // meantime, the offer is not shown.
    if (_strikerViewInfo.IsTopLevel || _strikerViewInfo.OldPieces < _targetPieces) co_return;
    co_await ScaleAsync(View->ProgressContainer(), 0, eng::Ease::InBack, ct);
    SetUpgradeValues();
    // SetUpgradeValues puts both parts at scale 1, so they are set to 0 after it to let them grow
    // in.
    SetScale(UpgradeButtonObject(), 0);
    SetScale(View->PowerPoints(), 0);
    auto button = ScaleAsync(UpgradeButtonObject(), 1, eng::Ease::OutBack, ct);
    auto points = ScaleAsync(View->PowerPoints(), 1, eng::Ease::OutBack, ct);
    co_await button;
    co_await points;
}

eng::Task<> StrikerRewardCard::UpgradeToFirstLevel(PieceCredit credit, eng::CancellationToken ct) {
    // The points leave first, while the object that shows them is still at full size; only then do
    // it and the bar shrink away.
    co_await CollectPowerPointsAsync(credit, ct);
    {
        auto progress = ScaleAsync(View->ProgressContainer(), 0, eng::Ease::InBack, ct);
        auto points = ScaleAsync(View->PowerPoints(), 0, eng::Ease::InBack, ct);
        co_await progress;
        co_await points;
    }
    // Read again so that the target is now that of the next level and OldPieces is what the unlock
    // left over.
    GetStrikerData();
    SetProgressValues();
    // The bar restarts from zero for the new level. With 3 pieces left and 20 needed, it starts at
    // 0 of 20 and later fills to 3 of 20.
    SetInitialProgress(0, _targetPieces);
    co_await UnlockCardAsync(ct);
    co_await SetProgressBarAsync(_strikerViewInfo.OldPieces, _targetPieces, ct);
    // The leftover pieces may already cover the next level, in which case the card goes straight
    // on to the offer.
    if (!_strikerViewInfo.IsTopLevel && _strikerViewInfo.OldPieces >= _targetPieces)
        co_await ChangeProgressToUpgrade(ct);
}

eng::Task<> StrikerRewardCard::UnlockCardAsync(eng::CancellationToken ct) {
    // SetProgressValues has just chosen the unlocked background; the locked one is put back so
    // that the change to white has something to start from.
    SetBackground(false);
    auto background = BackgroundToWhiteAsync(ct);
    auto progress = ScaleAsync(View->ProgressContainer(), 1, eng::Ease::OutBack, ct);
    auto slider = ScaleAsync(SliderObject(), 1, eng::Ease::InBack, ct);
    co_await background;
    co_await progress;
    co_await slider;
}

void StrikerRewardCard::OnUpgradeButton() {
    eng::Forget(OnUpgradeButtonAsync());
}

eng::Task<> StrikerRewardCard::OnUpgradeButtonAsync() {
    // A second press while a purchase or its animation is running is ignored. Each exit below that
    // still has the card clears the flag again.
    if (_upgrading) co_return;
    _upgrading = true;
    eng::Ref<StrikerRewardCard> self(this);
    OnAnimation(true);
    // The offer may be stale: another card of the same striker may have bought this level already.
    GetStrikerData();
    // A copy, because _strikerViewInfo is overwritten by later reads. Without an upgrade engine it
    // is empty, so the grant below is never built with a null engine.
    const std::optional<StrikerParameters> next = _strikerViewInfo.NewParams;
    if (_strikerViewInfo.IsTopLevel || !next || _strikerViewInfo.OldPieces < _targetPieces ||
        !_inGamePurchaseController) {
        // A stale offer is replaced by the look that fits the live data. If only the purchase
        // controller is missing, the offer stays as it is.
        if (_strikerViewInfo.IsTopLevel)
            SetTopLevelValues();
        else if (_strikerViewInfo.OldPieces < _targetPieces)
            SetProgressValues();
        _upgrading = false;
        OnAnimation(false);
        co_return;
    }
    // The level, the points it pours into the power chain and, at the top level, the coins for the pieces
    // it can never use are saved with the price, before any animation: a card destroyed midway or a game
    // ended during the flight loses none of them. Held apart from the card, which may go while the
    // purchase asks the player.
    auto upgrade = std::make_shared<PieceCredit>();
    // Captures copies of the pointers and values instead of this, so the grant can run without the
    // card.
    auto grant = [engine = _upgradeEngine, credits = _credits, skin = _skin, reward = next->UpgradeReward,
                  upgrade] {
        // The pieces may have gone meanwhile: then nothing is bought.
        const bool collecting = PowerCollector::Read(*engine, upgrade->powerBefore);
        if (!engine->UpgradeStriker(skin)) return false;
        // With every power unlocked there is nothing to pour points into, so none are added and
        // powerPoints keeps its default. Otherwise the chain is recorded on both sides of the
        // addition, giving the animation its start and end.
        if (collecting && reward > 0) {
            engine->AddPowerPoints(reward);
            PowerCollector::Read(*engine, upgrade->powerAfter);
            upgrade->powerPoints = reward;
        }
        // Read after the upgrade, because only the new level tells whether the striker has reached
        // the top.
        const StrikerViewInfo risen = engine->GetStrikerData(skin);
        if (risen.IsTopLevel && risen.OldPieces > 0 && credits) {
            // Pieces a top striker can never use are paid, and no longer kept.
            upgrade->repeatedPieces = risen.OldPieces;
            credits->PayRepeatedPieces(risen.OldPieces);
            // If 7 pieces are left at the top, 7 are paid as repeated pieces and -7 is added to
            // the stock, which brings it to 0.
            engine->AddStrikerPieces(skin, -risen.OldPieces);
        }
        return true;
    };
    // Charged by the purchase controller, also after the player accepted turning gems into coins.
    auto purchase = _inGamePurchaseController->TryPurchase(_skin, CurrencyType::Coins, next->UpgradePrice, false,
                                                           false, PurchaseCharge::Now, std::move(grant));
    // Copied out of the card, because after the await below the card's members may no longer
    // exist.
    auto bus = _eventBus;
    bool paid = co_await purchase;
    if (paid && bus) bus->Post(UpgradeStrikerEventMessage());  // counted whether or not the card is still here
    // The card may have been destroyed during the purchase, so the reference is tested before any
    // member is touched.
    if (!self) co_return;
    if (!paid) {
        _upgrading = false;
        OnAnimation(false);
        co_return;
    }
    // Replays the recorded gains; the card stays busy and the button locked until this is done.
    co_await AfterUpgradeAsync(*upgrade);
    if (!self) co_return;
    _upgrading = false;
    OnAnimation(false);
}

eng::Task<> StrikerRewardCard::AfterUpgradeAsync(PieceCredit upgrade) {
    GetStrikerData();
    // The button goes first, then the points fly, then their object shrinks. The empty tokens mean
    // that no caller can cancel these steps.
    co_await ScaleAsync(UpgradeButtonObject(), 0, eng::Ease::InBack, {});
    co_await CollectPowerPointsAsync(upgrade, {});
    co_await ScaleAsync(View->PowerPoints(), 0, eng::Ease::InBack, {});
    // Read once more after the animations, as the striker may have changed while they ran.
    GetStrikerData();
    if (_strikerViewInfo.IsTopLevel) {
        SetTopLevelValues();
        if (upgrade.repeatedPieces > 0) OnExtraCoins(upgrade.repeatedPieces, true);
        co_return;
    }
    SetInitialProgress(0, _targetPieces);
    // SetProgressValues makes the container visible, so it is scaled to 0 beforehand and then
    // grows in.
    SetScale(View->ProgressContainer(), 0);
    SetProgressValues();
    co_await ScaleAsync(View->ProgressContainer(), 1, eng::Ease::OutBack, {});
    if (_strikerViewInfo.OldPieces > 0) co_await SetProgressBarAsync(_strikerViewInfo.OldPieces, _targetPieces, {});
    // Pieces beyond the price of the bought level carry over, so the next upgrade can be on offer
    // immediately.
    if (_strikerViewInfo.OldPieces >= _targetPieces) co_await ChangeProgressToUpgrade({});
}

}  // namespace carrom
