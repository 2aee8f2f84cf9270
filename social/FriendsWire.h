#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/game/PlayerDto.h"

namespace carrom {

// The body and the answer of every friends POST: the other player's server id.
struct FriendDto {
    std::string FriendId;

    template <class V>
    void Fields(V& v) {
        v("FriendId", FriendId);
    }
};

// A member left out of the answer gives an empty list.
struct FriendsResponse {
    std::vector<PlayerDto> Friends;
    std::vector<PlayerDto> SuggestedFriends;
    std::vector<PlayerDto> Inbox;

    template <class V>
    void Fields(V& v) {
        v("Friends", Friends);
        v("SuggestedFriends", SuggestedFriends);
        v("Inbox", Inbox);
    }
};

// Without "Players" the answer has no list at all.
struct GlobalSearchResponse {
    std::optional<std::vector<PlayerDto>> Players;

    template <class V>
    void Fields(V& v) {
        v("Players", Players);
    }
};

}  // namespace carrom
