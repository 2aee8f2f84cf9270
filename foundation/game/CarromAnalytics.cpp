/*
 * Turns game happenings into named analytics events with a fixed set of parameters. Each report
 * goes through Report, which queues the event at the facade and adds the player's common figures;
 * the match, purchase and currency helpers then add what their group shares, and the public
 * callers the rest. Since the event is already queued, its parameters must be added right away. A
 * parameter name may be used once per event, because a repeated one throws.
 */
#include "foundation/game/CarromAnalytics.h"

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/log/Log.h"
#include "foundation/analytics/TarnwickAnalytics.h"

namespace carrom {

// The names added here are taken for every event: a caller that adds "session" or "playtime" again
// would get an exception, with the event already queued.
CarromAnalytics::Event CarromAnalytics::Report(std::string_view eventName, const UserStats& stats) {
    Event event = TarnwickAnalytics::Current().Report(std::string(eventName));
    event->AddParam("playtime", stats.totalPlaytime + stats.untrackedPlaytime)
        .AddParam("session", stats.gameSessions)
        .AddParam("day_num", DayNumber(stats))
        .AddParam("game_day_num", stats.daysPlayed)
        .AddParam("total_game_num", stats.gamesStarted);
    return event;
}

// Counts calendar days since the first start, not spans of 24 hours. A first start at 23:00
// yesterday gives 1 today, and one earlier today gives 0.
int CarromAnalytics::DayNumber(const UserStats& stats) {
    try {
        eng::DateTime firstStart = eng::DateTime::FromPacked(stats.firstStartDateTicks).Date();
        eng::DateTime today = eng::Clock::Current().LocalToday();
        return (today - firstStart).Days();
    } catch (const std::exception&) {
        // A damaged save must not keep every event from being reported.
        return 0;
    }
}

CarromAnalytics::Event CarromAnalytics::ReportMatch(std::string_view eventName, int gameMode, const UserStats& stats) {
    Event event = Report(eventName, stats);
    // Mode 0 reads the carrom counter; any other mode reads the freestyle one.
    int finished = gameMode == 0 ? stats.carromGamePlayed : stats.freestyleGamePlayed;
    // The type is sent counting from 1. With 4 matches finished, game_num is 5, the match now
    // being played. Start and end events carry the same number only if the end is reported before
    // the match is added to the stats.
    event->AddParam("type", gameMode + 1).AddParam("game_num", finished + 1);
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportStartGame(int gameMode, int entryFee, const UserStats& stats) {
    Event event = ReportMatch("action_start", gameMode, stats);
    event->AddParam("bet", entryFee);
    return event;
}

// The end events share the name "action_end" and differ in "result": 1 for a win, 0 for a loss, 2
// for leaving.
CarromAnalytics::Event CarromAnalytics::ReportWinGame(int gameMode, int prize, const UserStats& stats) {
    Event event = ReportMatch("action_end", gameMode, stats);
    event->AddParam("result", 1).AddParam("score", prize);
    return event;
}

// The score is what the match cost the player: an entry fee of 100 is sent as -100.
CarromAnalytics::Event CarromAnalytics::ReportLooseGame(int gameMode, int entryFee, const UserStats& stats) {
    Event event = ReportMatch("action_end", gameMode, stats);
    event->AddParam("result", 0).AddParam("score", -entryFee);
    return event;
}

// Costs the entry fee just as a loss does; only the result tells the two apart.
CarromAnalytics::Event CarromAnalytics::ReportLeaveGame(int gameMode, int entryFee, const UserStats& stats) {
    Event event = ReportMatch("action_end", gameMode, stats);
    event->AddParam("result", 2).AddParam("score", -entryFee);
    return event;
}

// The minutes become part of the event name, so 5 gives "playtime5". The exact playtime is still
// among the common parameters.
CarromAnalytics::Event CarromAnalytics::ReportPlaytime(int minutes, const UserStats& stats) {
    std::string name = "playtime" + std::to_string(minutes);
    eng::EngineLog::Message("ReportPlaytime: " + name);
    return Report(name, stats);
}

// Successful and failed purchases carry the same parameters, so only the event name separates
// them.
CarromAnalytics::Event CarromAnalytics::ReportPurchase(std::string_view eventName, const std::string& productId,
                                                       const std::string& isoCurrencyCode, float localizedPrice,
                                                       const std::string& transactionId, const UserStats& stats) {
    Event event = Report(eventName, stats);
    event->AddParam("sku", productId)
        .AddParam("currency", isoCurrencyCode)
        .AddParam("value", localizedPrice)
        .AddParam("transaction_id", transactionId);
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportSuccessPurchase(const std::string& productId,
                                                              const std::string& isoCurrencyCode, float localizedPrice,
                                                              const std::string& transactionId,
                                                              const UserStats& stats) {
    return ReportPurchase("purchase", productId, isoCurrencyCode, localizedPrice, transactionId, stats);
}

CarromAnalytics::Event CarromAnalytics::ReportFailedPurchase(const std::string& productId,
                                                             const std::string& isoCurrencyCode, float localizedPrice,
                                                             const std::string& transactionId, const UserStats& stats) {
    return ReportPurchase("invalid_purchase", productId, isoCurrencyCode, localizedPrice, transactionId, stats);
}

// Here the price is an amount of game currency, sent as an integer, unlike the float price of
// ReportPurchase.
CarromAnalytics::Event CarromAnalytics::ReportInGamePurchase(const std::string& modelName, CurrencyType currencyType,
                                                             int price, const UserStats& stats) {
    Event event = Report("shop_purchase", stats);
    event->AddParam("item_name", modelName)
        .AddParam("amount", price)
        .AddParam("currency_type", std::string(ToString(currencyType)));
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportWinLuckyShot(int hitZoneType, const CurrencyData& reward,
                                                           const UserStats& stats) {
    Event event = Report("lucky_shot_play", stats);
    // Turns the zone number round, so a lower zone gives a higher result: zone 1 gives 3 and zone
    // 3 gives 1. ReportLooseLuckyShot sends 0 for a miss, so a zone must stay below 4 to be told
    // from it.
    event->AddParam("result", 4 - hitZoneType)
        .AddParam("amount", reward.value)
        .AddParam("currency_type", std::string(ToString(reward.type)));
    return event;
}

// Sends no amount or currency, as there is no reward.
CarromAnalytics::Event CarromAnalytics::ReportLooseLuckyShot(const UserStats& stats) {
    Event event = Report("lucky_shot_play", stats);
    event->AddParam("result", 0);
    return event;
}

// In the mission events "result" is a text, the mission's type, while match and lucky shot events
// send a number under that name.
CarromAnalytics::Event CarromAnalytics::ReportMissionComplete(const std::string& missionType, const UserStats& stats) {
    Event event = Report("mission_complete", stats);
    event->AddParam("result", missionType);
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportMissionReplace(const std::string& missionType, const UserStats& stats) {
    Event event = Report("mission_replace", stats);
    event->AddParam("result", missionType);
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportAdWatched(const UserStats& stats) {
    return Report("rewarded_ad", stats);
}

CarromAnalytics::Event CarromAnalytics::ReportTutorialStep(int id, const UserStats& stats) {
    Event event = Report("tutorial_step_complete", stats);
    event->AddParam("id", id);
    return event;
}

// Earning and spending share this form. The amount is sent with the sign it is given, so the
// direction shows in the event name.
CarromAnalytics::Event CarromAnalytics::ReportCurrency(std::string_view eventName, const std::string& source,
                                                       CurrencyType currencyType, int amount, const UserStats& stats) {
    Event event = Report(eventName, stats);
    event->AddParam("value", amount)
        .AddParam("virtual_currency_name", std::string(ToString(currencyType)))
        .AddParam("source", source);
    return event;
}

CarromAnalytics::Event CarromAnalytics::ReportEarnVirtualCurrency(const std::string& source, CurrencyType currencyType,
                                                                  int amount, const UserStats& stats) {
    return ReportCurrency("earn_virtual_currency", source, currencyType, amount, stats);
}

CarromAnalytics::Event CarromAnalytics::ReportSpendVirtualCurrency(const std::string& source, CurrencyType currencyType,
                                                                   int amount, const UserStats& stats) {
    return ReportCurrency("spend_virtual_currency", source, currencyType, amount, stats);
}

}  // namespace carrom
