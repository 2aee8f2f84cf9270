#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/game/Saturating.h"

namespace carrom {

// The player's statistics, kept in the main save. Play time is in seconds; the two tick counts are
// date-times (100 ns since 0001-01-01) of the first start and of the last day played.
struct UserStats {
    static constexpr int shotsToKeep = 100;

    int currentLooseStreak = 0;
    float totalPlaytime = 0;
    float untrackedPlaytime = 0;
    int trackedPlaytimeIndex = 0;
    int64_t firstStartDateTicks = 0;
    int64_t lastDayPlayedTicks = 0;
    int gameSessions = 0;
    int daysPlayed = 0;
    int totalWinningsInCoins = 0;
    int gamesStarted = 0;
    int gamePlayed = 0;
    int carromGamePlayed = 0;
    int freestyleGamePlayed = 0;
    int gameWon = 0;
    int currentWinStreak = 0;
    int bestWinStreak = 0;
    int firstMoveDiff = 0;
    // Shot outcomes as older versions kept them; the save's set-up folds them into the two counts below.
    std::vector<bool> shots;
    int totalShots = 0;
    // A running accuracy in percent, held within 0 to 100.
    int successfulShots = 50;

    float Accuracy() const { return static_cast<float>(successfulShots) / 100.0f; }

    void TrackShot(bool isSuccess) {
        CountUp(totalShots);
        successfulShots = std::clamp(successfulShots + (isSuccess ? 1 : -1), 0, 100);
    }

    template <class V>
    void Fields(V& v) {
        v("currentLooseStreak", currentLooseStreak);
        v("totalPlaytime", totalPlaytime);
        v("untrackedPlaytime", untrackedPlaytime);
        v("trackedPlaytimeIndex", trackedPlaytimeIndex);
        v("firstStartDateTicks", firstStartDateTicks);
        v("lastDayPlayedTicks", lastDayPlayedTicks);
        v("gameSessions", gameSessions);
        v("daysPlayed", daysPlayed);
        v("totalWinningsInCoins", totalWinningsInCoins);
        v("gamesStarted", gamesStarted);
        v("gamePlayed", gamePlayed);
        v("carromGamePlayed", carromGamePlayed);
        v("freestyleGamePlayed", freestyleGamePlayed);
        v("gameWon", gameWon);
        v("currentWinStreak", currentWinStreak);
        v("bestWinStreak", bestWinStreak);
        v("firstMoveDiff", firstMoveDiff);
        v("shots", shots);
        v("totalShots", totalShots);
        v("successfulShots", successfulShots);
    }
};

}  // namespace carrom
