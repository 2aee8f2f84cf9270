#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "foundation/game/StageReward.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupView.h"
#include "menus/currency/CurrencyView.h"

namespace carrom {

// What a claimed stage reward gives, shown after the claim is stored; the reward is granted when the
// popup closes, whichever way it closes, so it cannot be skipped once shown.
class StageRewardPopup : public PopupView<StageReward> {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> userSaveFile) { _userSaveFile = std::move(userSaveFile); }
    void SetAmountView(CurrencyView* view) { _amountView = view; }

    void Initialize(const StageReward& reward) override;
    eng::Task<> CloseAsync() override;
    const StageReward& Reward() const { return _reward; }

protected:
    virtual std::string Describe(const StageReward& reward) const = 0;
    virtual void Collect() = 0;

    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<CurrencyView> _amountView;
    StageReward _reward;
    bool _granted = true;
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

}  // namespace carrom
