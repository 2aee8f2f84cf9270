#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "foundation/game/AvatarDto.h"
#include "foundation/game/PlayerName.h"
#include "foundation/game/PlayerState.h"
#include "foundation/game/RewardInfo.h"

namespace carrom {

// The server's record of a player, also kept in the player's save for friends, suggestions and the
// inbox. The save keeps the three date-times too, so the gift and request cool-downs and the last-seen
// text survive a restart.
struct PlayerDto {
    std::string UserId;
    std::string UniqueName;
    std::string UserName;
    int Level = 0;
    int XpAmount = 0;
    AvatarDto Avatar;
    std::string PucksId;
    std::string StrikerId;
    std::string PowerId;
    int TotalGamesCount = 0;
    int GameWonCount = 0;
    int CurrentWinStreak = 0;
    int BestWinStreak = 0;
    std::string WorldRankRecord;
    std::string CountryRankRecord;
    int Place = 0;
    std::string CountryCode;
    RewardInfo League;
    int64_t GoldWeeklyWinnings = 0;
    int64_t GoldBalance = 0;
    int64_t GemBalance = 0;
    carrom::PlayerState PlayerState{};
    bool CanAcceptGift = false;
    eng::DateTime LastAccessedUtc{0, eng::DateTimeKind::Utc};
    eng::DateTime LastSentGift{0, eng::DateTimeKind::Utc};
    eng::DateTime LastRequestedForGift{0, eng::DateTimeKind::Utc};
    bool HasContent = true;

    // Names from a save are capped as they enter, like names from anywhere else.
    void OnAfterDeserialize() {
        PlayerName::CapInPlace(UniqueName);
        PlayerName::CapInPlace(UserName);
    }

    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("UniqueName", UniqueName);
        v("UserName", UserName);
        v("Level", Level);
        v("XpAmount", XpAmount);
        v("Avatar", Avatar);
        v("PucksId", PucksId);
        v("StrikerId", StrikerId);
        v("PowerId", PowerId);
        v("TotalGamesCount", TotalGamesCount);
        v("GameWonCount", GameWonCount);
        v("CurrentWinStreak", CurrentWinStreak);
        v("BestWinStreak", BestWinStreak);
        v("WorldRankRecord", WorldRankRecord);
        v("CountryRankRecord", CountryRankRecord);
        v("Place", Place);
        v("CountryCode", CountryCode);
        v("League", League);
        v("GoldWeeklyWinnings", GoldWeeklyWinnings);
        v("GoldBalance", GoldBalance);
        v("GemBalance", GemBalance);
        v("PlayerState", PlayerState);
        v("CanAcceptGift", CanAcceptGift);
        v("LastAccessedUtc", LastAccessedUtc);
        v("LastSentGift", LastSentGift);
        v("LastRequestedForGift", LastRequestedForGift);
        v("HasContent", HasContent);
    }
};

}  // namespace carrom
