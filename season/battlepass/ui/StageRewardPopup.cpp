/*
 * Shows a claimed stage reward and, on closing, plays its sound and leads on to the next offer.
 * Initialize stores the reward and asks the subclass to describe it; CloseAsync waits for the base
 * close, then runs Collect and the follow-up once per showing. The subclasses differ in their
 * text, picture and sound, while the closing sequence stays in the base. Nothing here changes the
 * player's balance.
 */
#include "season/battlepass/ui/StageRewardPopup.h"

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "framework/sound/SoundManager.h"
#include "season/battlepass/SeasonChest.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/ui/SeasonLook.h"

namespace carrom {

void StageRewardPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    _userSaveFile = resolver.Get<UserSaveFile>();
    // The engine and the popup controller are optional: without either one, the popup still shows
    // and closes but ShowFollowUp does nothing.
    _battlePassEngine = resolver.TryGet<BattlePassEngine>();
    if (auto popups = resolver.TryGet<PopupController>()) _popupController = popups.get();
}

void StageRewardPopup::Initialize(const StageReward& reward) {
    // Stored before Describe runs, because the avatar popup reads its picture's key from _reward
    // and not from the argument.
    _reward = reward;
    // Arms the closing steps for this showing. The flag starts true, so a close before the first
    // Initialize plays no sound and offers nothing.
    _closed = false;
    SetText("Season reward", Describe(reward));
    if (auto* view = _amountView.Get()) {
        if (reward.Type == "Gems")
            view->SetData(CurrencyType::Gems, reward.Amount);
        else
            view->SetData(CurrencyType::Coins, reward.Amount);
    }
}

// The close may be asked for twice (a button and the back key): what follows it comes once per showing.
eng::Task<> StageRewardPopup::CloseAsync() {
    // The popup may be destroyed while the base close is awaited, so self is tested before any
    // member is read.
    eng::Ref<StageRewardPopup> self(this);
    co_await PopupView::CloseAsync();
    if (!self || _closed) co_return;
    // Set before Collect, so a second close that was waiting at the same time resumes, sees the
    // flag and stops.
    _closed = true;
    Collect();
    if (HasFollowUp()) ShowFollowUp();
}

void StageRewardPopup::PlayCollectSound() const {
    if (_collectSound) SoundManager::Play(*_collectSound, 1);
}

// The next popup is started without being awaited, so CloseAsync finishes while that popup is
// still open.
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
}

std::string GemsRewardPopup::Describe(const StageReward& reward) const {
    return std::to_string(reward.Amount) + " Gems";
}
void GemsRewardPopup::Collect() {
    PlayCollectSound();
}

std::string LuckyShotRewardPopup::Describe(const StageReward& reward) const {
    // Only an amount of 1 is singular: 1 gives "1 Lucky Shot", 3 gives "3 Lucky Shots".
    return std::to_string(reward.Amount) + (reward.Amount == 1 ? " Lucky Shot" : " Lucky Shots");
}
void LuckyShotRewardPopup::Collect() {
    PlayCollectSound();
}

void AvatarRewardPopup::Construct(eng::Resolver& resolver) {
    StageRewardPopup::Construct(resolver);
    _skinInfo = resolver.TryGet<SkinInfo>();
}

// Besides returning the text, this sets the picture. Without an image or skin info, the text alone
// is shown.
std::string AvatarRewardPopup::Describe(const StageReward&) const {
    if (auto* image = _avatar.Get(); image && _skinInfo)
        image->SetSprite(_skinInfo->GetAvatarSprite(_reward.Description));
    return "New avatar";
}

void ChestRewardPopup::Construct(eng::Resolver& resolver) {
    StageRewardPopup::Construct(resolver);
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
}

// The description serves twice, choosing the picture and forming the text: "Gold" reads "Gold
// Chest".
std::string ChestRewardPopup::Describe(const StageReward& reward) const {
    if (auto* image = _chest.Get()) image->SetSprite(season_look::ChestOf(reward.Description));
    return reward.Description + " Chest";
}

}  // namespace carrom
