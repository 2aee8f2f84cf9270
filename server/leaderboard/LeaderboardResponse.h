#pragma once
#include <optional>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/RewardInfo.h"

namespace carrom {

struct LeaderboardItemInfoDto {
    std::optional<std::vector<RewardInfo>> Infos;

    template <class V>
    void Fields(V& v) {
        v("Infos", Infos);
    }
};

// Any part may be missing from an answer: the screens show what is there and nothing for the rest.
struct LastWeekResultDto {
    std::optional<PlayerDto> CurrentUser;
    std::optional<std::vector<RewardInfo>> RewardsInfos;
    std::optional<std::vector<PlayerDto>> Leaders;

    template <class V>
    void Fields(V& v) {
        v("CurrentUser", CurrentUser);
        v("RewardsInfos", RewardsInfos);
        v("Leaders", Leaders);
    }
};

// One weekly board: the player's own row, the reward bands and the rows by place.
struct LeaderboardItemDto {
    std::optional<PlayerDto> CurrentUser;
    std::optional<LeaderboardItemInfoDto> Info;
    std::optional<LastWeekResultDto> LastWeekResult;
    std::optional<std::vector<RewardInfo>> RewardsInfos;
    std::optional<std::vector<PlayerDto>> Leaders;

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
    std::optional<LeaderboardItemDto> Leagues;
    std::optional<LeaderboardItemDto> Friends;
    std::optional<LeaderboardItemDto> Country;
    std::optional<LeaderboardItemDto> World;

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
