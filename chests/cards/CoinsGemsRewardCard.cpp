/*
 * Turns a coin or gem entry into card visuals and a count-up on the shown balance. Initialize
 * stores the entry, SetRewardValues picks the matching picture, balance, prize and target, and the
 * reveal methods wait for the base card's animation before CollectRewardAsync counts. Saving and
 * counting are separate steps: Credit changes the save, while CollectRewardAsync and
 * CollectInstantly only move the shown value. Initialize has to run before any reveal.
 */
#include "chests/cards/CoinsGemsRewardCard.h"

#include "engine/di/Resolver.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/CarromAnalytics.h"
#include "framework/extras/ReactiveExtension.h"
#include "framework/sound/SoundManager.h"

namespace carrom {

void CoinsGemsRewardCard::Construct(eng::Resolver& resolver) {
    RewardCard::Construct(resolver);
    _userSaveFile = resolver.Get<UserSaveFile>();
}

void CoinsGemsRewardCard::Credit(UserSaveFile& userSaveFile, const std::string& description, int amount) {
    if (amount == 0) return;
    userSaveFile.ChangeBalance(CurrencyOf(description), amount, true);
}

void CoinsGemsRewardCard::Initialize(const std::string& description, const ChestRewardItem& chestItem,
                                     eng::Ref<eng::SceneObject> coinsTarget, eng::Ref<eng::SceneObject> gemsTarget,
                                     MovablePowerCollector*, int amount) {
    _amount = amount;
    _description = description;
    SetChestItem(chestItem);
    _coinsTarget = coinsTarget;
    _gemsTarget = gemsTarget;
    IsExtra = chestItem.IsExtra;
}

// Any description other than "Coins" counts as gems, so picture, text, balance and prize agree
// with what Credit pays. The returned copy is what a reveal must use after its first co_await,
// because the fields may by then describe the next entry.
CoinsGemsRewardCard::Credit_ CoinsGemsRewardCard::SetRewardValues() {
    bool coins = CurrencyOf(_description) == CurrencyType::Coins;
    if (_coins) _coins->SetActive(coins);
    if (_gems) _gems->SetActive(!coins);
    if (auto* text = View ? View->DescriptionText() : nullptr)
        text->SetText(eng::text::Format(eng::text::Culture::Invariant(),
                                        coins ? _descriprionFormatCoins : _descriprionFormatGems, _amount));
    _balance = _userSaveFile->GetCurrencyProperty(coins ? CurrencyType::Coins : CurrencyType::Gems);
    _prize = coins ? _coinsPrize : _gemsPrize;
    _targetTransform = coins ? _coinsTarget : _gemsTarget;
    for (auto* prize : {_coinsPrize.Get(), _gemsPrize.Get()})
        if (prize) prize->Initialize();
    return {_balance, _amount, CurrencyOf(_description), _prize, _targetTransform};
}

// With the default timings the sound and the count-up both start at 0.3 s, and both end at 0.8 s.
eng::Task<> CoinsGemsRewardCard::CollectRewardAsync(Credit_ credit) {
    auto seq = eng::Tweens::CreateSequence();
    seq.Pause();
    // Copied into both callbacks so that they stop the same clip they started.
    AudioModel sound = _collectionSound;
    seq.InsertCallback(_collectionDelay, [sound] {
        if (sound.Clip()) SoundManager::Play(sound, 1);
    });
    seq.InsertCallback(_collectionDelay + _collectionDuration, [sound] {
        if (sound.Clip()) SoundManager::Stop(sound);
    });
    // The end value is fixed when the sequence is built: a shown 100 with an amount of 50 counts
    // to 150.
    if (credit.balance)
        seq.Insert(_collectionDelay,
                   ReactiveExtension::TweenValue(*credit.balance, credit.balance->Value() + credit.amount,
                                                 _collectionDuration));
    if (auto prize = credit.prize; prize && credit.target) prize->MoveReward(seq, credit.target->GetTransform());
    seq.SetLink(eng::Ref<eng::SceneObject>(GetObject()));
    seq.Play();
    co_await seq.AwaitAsync();
    CarromAnalytics::ReportEarnVirtualCurrency("Chest", credit.currency, credit.amount, _userSaveFile->Data().Stats);
}

// The small reveal starts no count-up, so the shown balance stays as it was.
eng::Task<> CoinsGemsRewardCard::ShowSmallRewardAsync(eng::CancellationToken ct) {
    SetRewardValues();
    co_await RewardCard::ShowSmallRewardAsync(ct);
}

eng::Task<> CoinsGemsRewardCard::ShowLargeRewardAsync(eng::CancellationToken ct) {
    Credit_ credit = SetRewardValues();
    co_await RewardCard::ShowLargeRewardAsync(ct);
    co_await CollectRewardAsync(credit);
    OnAnimation(false);
}

eng::Task<> CoinsGemsRewardCard::TurnAndCollectAsync(bool small, eng::CancellationToken ct) {
    Credit_ credit = SetRewardValues();
    // Saved before the first wait, so a turn that is cancelled or cut short cannot lose the
    // reward.
    Credit(*_userSaveFile, _description, _amount);
    if (small)
        co_await RewardCard::TurnExtraToRewardSmallAsync(ct);
    else
        co_await RewardCard::TurnExtraToRewardBigAsync(ct);
    co_await CollectRewardAsync(credit);
    OnAnimation(false);
}

eng::Task<> CoinsGemsRewardCard::TurnExtraToRewardSmallAsync(eng::CancellationToken ct) {
    return TurnAndCollectAsync(true, std::move(ct));
}

eng::Task<> CoinsGemsRewardCard::TurnExtraToRewardBigAsync(eng::CancellationToken ct) {
    return TurnAndCollectAsync(false, std::move(ct));
}

// The card is refreshed for an extra entry too, but its amount is not added, since that is
// credited only by TurnAndCollectAsync.
void CoinsGemsRewardCard::CollectInstantly() {
    SetRewardValues();
    if (IsExtra || !_balance) return;
    _balance->SetValue(_balance->Value() + _amount);
}

}  // namespace carrom
