#pragma once
#include <vector>

#include "engine/core/TimeSpan.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/RewardInfo.h"

namespace carrom {

struct LeaderboardItemInfoDto {
    std::vector<RewardInfo> Infos;

    template <class V>
    void Fields(V& v) {
        v("Infos", Infos);
    }
};

struct LastWeekResultDto {
    PlayerDto CurrentUser;
    std::vector<RewardInfo> RewardsInfos;
    std::vector<PlayerDto> Leaders;

    template <class V>
    void Fields(V& v) {
        v("CurrentUser", CurrentUser);
        v("RewardsInfos", RewardsInfos);
        v("Leaders", Leaders);
    }
};

// One weekly board: the player's own row, the reward bands and the rows by place.
struct LeaderboardItemDto {
    PlayerDto CurrentUser;
    LeaderboardItemInfoDto Info;
    LastWeekResultDto LastWeekResult;
    std::vector<RewardInfo> RewardsInfos;
    std::vector<PlayerDto> Leaders;

    template <class V>
    void Fields(V& v) {
        v("CurrentUser", CurrentUser);
        v("Info", Info);
        v("LastWeekResult", LastWeekResult);
        v("RewardsInfos", RewardsInfos);
        v("Leaders", Leaders);
    }
};

// The four weekly boards and the time left in the week.
struct LeaderboardResponse {
    eng::TimeSpan EndsIn;
    LeaderboardItemDto Leagues;
    LeaderboardItemDto Friends;
    LeaderboardItemDto Country;
    LeaderboardItemDto World;

    template <class V>
    void Fields(V& v) {
        v("EndsIn", EndsIn);
        v("Leagues", Leagues);
        v("Friends", Friends);
        v("Country", Country);
        v("World", World);
    }
};

}  // namespace carrom
