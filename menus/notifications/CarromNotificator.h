#pragma once
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/di/IInitializable.h"
#include "engine/sdk/notify/DesktopNotifier.h"

namespace carrom {

class DailyRewardSaveFile;

// The player's local reminders: the daily reward every midnight (scheduled once in the life of the
// save), the free coins and the free lucky shot when they are back.
class CarromNotificator final : public eng::IInitializable {
public:
    struct NotificationInfo {
        std::string title;
        std::string text;
    };

    CarromNotificator(std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                      std::shared_ptr<eng::sdk::DesktopNotifier> notifier);

    void Initialize() override;
    void SetupFreeCoins(eng::DateTime fireTime) { SetupNotification(_freeCoins, fireTime, false); }
    void SetupLuckyShot(eng::DateTime fireTime) { SetupNotification(_luckyShot, fireTime, false); }
    void SetupDailyReward(eng::DateTime fireTime) { SetupNotification(_dailyReward, fireTime, false); }

    const std::shared_ptr<eng::sdk::DesktopNotifier>& Notifier() const { return _notifier; }

private:
    int SetupNotification(const NotificationInfo& info, eng::DateTime fireTime, bool repeatEveryDay);

    NotificationInfo _freeCoins{"Free coins", "Your free coins are waiting for you"};
    NotificationInfo _dailyReward{"Daily reward", "Come back for today's reward"};
    NotificationInfo _luckyShot{"Lucky shot", "Your free lucky shot is ready"};
    std::shared_ptr<DailyRewardSaveFile> _dailyRewardSaveFile;
    std::shared_ptr<eng::sdk::DesktopNotifier> _notifier;
};

}  // namespace carrom
