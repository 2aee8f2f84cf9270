#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/Task.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"

namespace carrom {

// The one way a currency reward outside a chest reaches the player: the amount is credited and saved
// first, the reward popup shown after, and the task ends when the player has closed it. A caller that
// does not wait has the reward credited when the call returns; a popup that fails to show leaves the
// reward credited.
class RewardController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<UserSaveFile> userSaveFile, PopupController* popupController);

    eng::Task<> ShowRewardAsync(CurrencyData currencyData);
    eng::Task<> ShowRewardAsync(CurrencyType type, int value) { return ShowRewardAsync(CurrencyData(type, value)); }
    // A reward already saved and held back from the shown balance: the shown balance takes it (no more
    // than is still held back, so nothing is credited twice) and the reward popup follows.
    eng::Task<> ShowHeldBackRewardAsync(CurrencyData currencyData);

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<PopupController> _popupController;
};

}  // namespace carrom
