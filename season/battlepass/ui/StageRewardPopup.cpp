#include "season/battlepass/ui/StageRewardPopup.h"

#include "engine/di/Resolver.h"
#include "foundation/game/CarromAnalytics.h"

namespace carrom {
namespace {

void GrantCurrency(UserSaveFile* save, CurrencyType type, int amount) {
    if (!save || amount <= 0) return;
    CarromAnalytics::ReportEarnVirtualCurrency("Battlepass", type, amount, save->Data().Stats);
    save->ChangeBalance(type, amount, false);
}

}  // namespace

void StageRewardPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    _userSaveFile = resolver.Get<UserSaveFile>();
}

void StageRewardPopup::Initialize(const StageReward& reward) {
    _reward = reward;
    _granted = false;
    SetText("Season reward", Describe(reward));
    if (auto* view = _amountView.Get()) {
        if (reward.Type == "Gems")
            view->SetData(CurrencyType::Gems, reward.Amount);
        else
            view->SetData(CurrencyType::Coins, reward.Amount);
    }
}

// The close may be asked for twice (a button and the back key): the reward is granted once per showing.
eng::Task<> StageRewardPopup::CloseAsync() {
    eng::Ref<StageRewardPopup> self(this);
    co_await PopupView::CloseAsync();
    if (!self || _granted) co_return;
    _granted = true;
    Collect();
}

std::string CoinsRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + " Coins";
}
void CoinsRewardPopup::Collect() {
    GrantCurrency(_userSaveFile.get(), CurrencyType::Coins, _reward.Amount);
}

std::string GemsRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + " Gems";
}
void GemsRewardPopup::Collect() {
    GrantCurrency(_userSaveFile.get(), CurrencyType::Gems, _reward.Amount);
}

std::string LuckyShotRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + (reward.Amount == 1 ? " Lucky Shot" : " Lucky Shots");
}
void LuckyShotRewardPopup::Collect() {
    if (_userSaveFile && _reward.Amount > 0) _userSaveFile->AddLuckyShots(_reward.Amount);
}

}  // namespace carrom
