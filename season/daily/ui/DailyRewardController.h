#pragma once
#include <memory>
#include <optional>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "foundation/game/DailyRewardSaveFile.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "menus/popups/RewardController.h"
#include "menus/screens/ScreenViewController.h"
#include "season/daily/DailyRewardService.h"
#include "season/daily/ui/DailyRewardView.h"
#include "season/daily/ui/RewardElementView.h"

namespace carrom {

// Drives the daily-reward screen: today joins the calendar the first time the screen is shown in this
// controller's life, and each reached day's cell pays its reward through the reward popup.
class DailyRewardController final : public ScreenViewControllerBack<DailyRewardView> {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig);
    // Set by the screen's builder. Borrowed: they live in the same scene.
    void SetCellTemplate(const eng::Template* cell, eng::SceneObject* container) {
        _cellTemplate = cell;
        _container = container;
    }
    void SetRewardController(RewardController* rewardController) { _rewardController = rewardController; }

    eng::Task<> ShowAsync() override;
    void UpdateIndicator();
    // The service over the saved calendar; empty before injection.
    DailyRewardService* Service() { return _service ? &*_service : nullptr; }

protected:
    void OnCreated() override;
    void OnInitialize() override;

private:
    eng::Task<> CollectAsync(int position, eng::Ref<RewardElementView> cell);

    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::optional<DailyRewardService> _service;
    const eng::Template* _cellTemplate = nullptr;
    eng::Ref<eng::SceneObject> _container;
    eng::Ref<RewardController> _rewardController;
    eng::Ref<RewardElementView> _todayCell;
    bool _firstShow = false;
};

}  // namespace carrom
