/*
 * Schedules the player's local reminders through the desktop notifier and puts the repeating daily
 * one in place at startup. The id kept in the daily reward save marks it as already scheduled, so
 * later starts leave it alone.
 */
#include "menus/notifications/CarromNotificator.h"

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "foundation/game/DailyRewardSaveFile.h"

namespace carrom {

CarromNotificator::CarromNotificator(std::shared_ptr<DailyRewardSaveFile> dailyRewardSaveFile,
                                     std::shared_ptr<eng::sdk::DesktopNotifier> notifier)
    : _dailyRewardSaveFile(std::move(dailyRewardSaveFile)), _notifier(std::move(notifier)) {}

void CarromNotificator::Initialize() {
    if (!_dailyRewardSaveFile || _dailyRewardSaveFile->Data().notificationId != 0) return;
    // The next local midnight, told as the same moment in UTC.
    const eng::DateTime localNow = eng::Clock::LocalNow();
    const eng::DateTime midnight = localNow.Date() + eng::TimeSpan::FromMinutes(24 * 60);
    // The wait is measured on the local clock and added to UTC: at 21:30 local time it is two and
    // a half hours, whatever the time zone.
    const eng::DateTime fireTime = eng::Clock::UtcNow() + (midnight - localNow);
    _dailyRewardSaveFile->Data().notificationId = SetupNotification(_dailyReward, fireTime, true);
    _dailyRewardSaveFile->Save();
}

int CarromNotificator::SetupNotification(const NotificationInfo& info, eng::DateTime fireTime, bool repeatEveryDay) {
    eng::EngineLog::Message("Send notification " + info.title + " " + info.text + " " +
                            std::to_string(fireTime.ToUnixMilliseconds() / 1000));
    // Without a notifier the id is 0, which Initialize reads as not yet scheduled, so the next
    // start tries again.
    if (!_notifier) return 0;
    return _notifier->Schedule(info.title, info.text, fireTime.ToUnixMilliseconds() / 1000,
                               repeatEveryDay ? 24 * 60 * 60 : 0);
}

}  // namespace carrom
