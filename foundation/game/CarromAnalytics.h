#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/analytics/IAnalyticsEvent.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/UserStats.h"

namespace carrom {

// The game's analytics events. Each operation opens the event on the analytics facade, adds the
// parameters every event carries ("playtime", "session", "day_num", "game_day_num", "total_game_num",
// from the given statistics), then its own, and returns the event: it is sent in a later frame, so more
// parameters may still be added.
//
// Match events take the match's rule set as its number (`GameMode`: 0 classic, 1 freestyle) and the
// league's coin amounts, so that they do not depend on the match's own types.
class CarromAnalytics {
public:
    using Event = std::shared_ptr<IAnalyticsEvent>;

    // The play-time milestones, in minutes.
    static constexpr std::array<int, 9> Playtimes{5, 10, 15, 20, 30, 60, 120, 240, 480};

    static Event ReportStartGame(int gameMode, int entryFee, const UserStats& stats);
    static Event ReportWinGame(int gameMode, int prize, const UserStats& stats);
    static Event ReportLooseGame(int gameMode, int entryFee, const UserStats& stats);
    static Event ReportLeaveGame(int gameMode, int entryFee, const UserStats& stats);
    static Event ReportPlaytime(int minutes, const UserStats& stats);
    // A store purchase: the product id, the store's ISO currency code, the localised price and the
    // purchase's transaction id.
    static Event ReportSuccessPurchase(const std::string& productId, const std::string& isoCurrencyCode,
                                       float localizedPrice, const std::string& transactionId, const UserStats& stats);
    static Event ReportFailedPurchase(const std::string& productId, const std::string& isoCurrencyCode,
                                      float localizedPrice, const std::string& transactionId, const UserStats& stats);
    static Event ReportInGamePurchase(const std::string& modelName, CurrencyType currencyType, int price,
                                      const UserStats& stats);
    // `hitZoneType` is the type number of the ring the lucky shot hit.
    static Event ReportWinLuckyShot(int hitZoneType, const CurrencyData& reward, const UserStats& stats);
    static Event ReportLooseLuckyShot(const UserStats& stats);
    static Event ReportMissionComplete(const std::string& missionType, const UserStats& stats);
    static Event ReportMissionReplace(const std::string& missionType, const UserStats& stats);
    static Event ReportAdWatched(const UserStats& stats);
    static Event ReportTutorialStep(int id, const UserStats& stats);
    static Event ReportEarnVirtualCurrency(const std::string& source, CurrencyType currencyType, int amount,
                                           const UserStats& stats);
    static Event ReportSpendVirtualCurrency(const std::string& source, CurrencyType currencyType, int amount,
                                            const UserStats& stats);

    // Whole days from the first start's date to today's local date; 0 when the stored date is not a
    // date at all.
    static int DayNumber(const UserStats& stats);

private:
    static Event Report(std::string_view eventName, const UserStats& stats);
    static Event ReportMatch(std::string_view eventName, int gameMode, const UserStats& stats);
    static Event ReportPurchase(std::string_view eventName, const std::string& productId,
                                const std::string& isoCurrencyCode, float localizedPrice,
                                const std::string& transactionId, const UserStats& stats);
    static Event ReportCurrency(std::string_view eventName, const std::string& source, CurrencyType currencyType,
                                int amount, const UserStats& stats);
};

}  // namespace carrom
