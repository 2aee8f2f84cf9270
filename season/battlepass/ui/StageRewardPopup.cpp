#include "season/battlepass/ui/StageRewardPopup.h"

#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "chests/popup/ChestPopup.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "foundation/game/CarromAnalytics.h"
#include "framework/sound/SoundManager.h"
#include "season/battlepass/SeasonChest.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/ui/SeasonLook.h"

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
    _battlePassEngine = resolver.TryGet<BattlePassEngine>();
    if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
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
    if (HasFollowUp()) ShowFollowUp();
}

void StageRewardPopup::PlayCollectSound() const {
    if (_collectSound) SoundManager::Play(*_collectSound, 1);
}

void StageRewardPopup::ShowFollowUp() {
    auto* popups = _popupController.Get();
    if (!popups || !_battlePassEngine) return;
    switch (_battlePassEngine->GetFollowUp()) {
        case RewardFollowUp::ExtraPoints:
            eng::Forget(popups->ShowPopUpAsync<ExtraPointsPopup>({}));
            break;
        case RewardFollowUp::PremiumPurchase:
            eng::Forget(popups->ShowPopUpAsync<PurchasePremiumPopup>({}));
            break;
        case RewardFollowUp::None:
            break;
    }
}

std::string CoinsRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + " Coins";
}
void CoinsRewardPopup::Collect() {
    PlayCollectSound();
    GrantCurrency(_userSaveFile.get(), CurrencyType::Coins, _reward.Amount);
}

std::string GemsRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + " Gems";
}
void GemsRewardPopup::Collect() {
    PlayCollectSound();
    GrantCurrency(_userSaveFile.get(), CurrencyType::Gems, _reward.Amount);
}

std::string LuckyShotRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + (reward.Amount == 1 ? " Lucky Shot" : " Lucky Shots");
}
void LuckyShotRewardPopup::Collect() {
    PlayCollectSound();
    if (!_userSaveFile || _reward.Amount <= 0) return;
    _userSaveFile->AddLuckyShots(_reward.Amount);
    if (EventBus()) EventBus()->Post(UpdateLuckyShotMessage{});
}

void AvatarRewardPopup::Construct(eng::Resolver& resolver) {
    StageRewardPopup::Construct(resolver);
    _skinInfo = resolver.TryGet<SkinInfo>();
}

std::string AvatarRewardPopup::Describe(const StageReward&) const {
    if (auto* image = _avatar.Get(); image && _skinInfo)
        image->SetSprite(_skinInfo->GetAvatarSprite(_reward.Description));
    return "New avatar";
}
void AvatarRewardPopup::Collect() {
    // An avatar already owned stays once in the collection.
    if (_userSaveFile && !_reward.Description.empty()) _userSaveFile->AddAvatar(_reward.Description);
}

void ChestRewardPopup::Construct(eng::Resolver& resolver) {
    StageRewardPopup::Construct(resolver);
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
}

std::string ChestRewardPopup::Describe(const StageReward& reward) const {
    if (auto* image = _chest.Get()) image->SetSprite(season_look::ChestOf(reward.Description));
    return reward.Description + " Chest";
}

void ChestRewardPopup::Collect() {
    const ChestData* chest = SeasonChestOf(_remoteGlobalConfig.get(), _reward, "nothing to open");
    if (!chest) return;
    if (auto* popups = _popupController.Get()) eng::Forget(popups->ShowPopUpAsync<ChestPopup, ChestData>(*chest, {}));
}

}  // namespace carrom
