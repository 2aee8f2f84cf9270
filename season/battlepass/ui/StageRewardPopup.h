#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/StageReward.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/CurrencyView.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"

namespace carrom {

// What a claimed stage reward gives. The claim has given it already (saved with its claim, see
// BattlePassEngine::ClaimReward; a chest is opened after this popup by ClaimSeasonChestAsync): the popup
// only shows it, and as it closes, whichever way, plays its sound and offers what follows a claim.
class StageRewardPopup : public PopupView<StageReward> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetBattlePassEngine(std::shared_ptr<BattlePassEngine> engine) { _battlePassEngine = std::move(engine); }
    // Borrowed: the scene's popup controller, which shows what follows a claim.
    void SetPopupController(PopupController* popupController) { _popupController = popupController; }
    void SetAmountView(CurrencyView* view) { _amountView = view; }
    // Played as the popup closes; the chest and the avatar have none of their own.
    void SetCollectSound(std::shared_ptr<const AudioModel> sound) { _collectSound = std::move(sound); }

    void Initialize(const StageReward& reward) override;
    eng::Task<> CloseAsync() override;
    const StageReward& Reward() const { return _reward; }

protected:
    virtual std::string Describe(const StageReward& reward) const = 0;
    // As the popup closes: the reward's sound, when it has one.
    virtual void Collect() {}
    // After the grant: the extra-points video or the premium pass, when the season offers one.
    virtual bool HasFollowUp() const { return true; }
    void ShowFollowUp();
    void PlayCollectSound() const;

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    eng::Ref<PopupController> _popupController;
    eng::Ref<CurrencyView> _amountView;
    std::shared_ptr<const AudioModel> _collectSound;
    StageReward _reward;
    bool _closed = true;
};

class CoinsRewardPopup final : public StageRewardPopup {
protected:
    std::string Describe(const StageReward& reward) const override;
    void Collect() override;
};

class GemsRewardPopup final : public StageRewardPopup {
protected:
    std::string Describe(const StageReward& reward) const override;
    void Collect() override;
};

class LuckyShotRewardPopup final : public StageRewardPopup {
protected:
    std::string Describe(const StageReward& reward) const override;
    void Collect() override;
};

// An avatar for the player's collection, shown by its picture.
class AvatarRewardPopup final : public StageRewardPopup {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetSkinInfo(std::shared_ptr<SkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }
    void SetAvatarImage(eng::Image* image) { _avatar = image; }

protected:
    std::string Describe(const StageReward& reward) const override;

private:
    std::shared_ptr<SkinInfo> _skinInfo;
    eng::Ref<eng::Image> _avatar;
};

// A chest of a league: once it closes, its claim hands the chest to the chest-opening popup, which
// reveals and grants it (ClaimSeasonChestAsync).
class ChestRewardPopup final : public StageRewardPopup {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetRemoteGlobalConfig(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }
    void SetChestPicture(eng::Image* image) { _chest = image; }

protected:
    std::string Describe(const StageReward& reward) const override;
    bool HasFollowUp() const override { return false; }

private:
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    eng::Ref<eng::Image> _chest;
};

}  // namespace carrom
