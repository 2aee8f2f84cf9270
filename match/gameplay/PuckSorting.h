#pragma once
#include <cstdint>

#include "match/gameplay/PlayerModel.h"
#include "match/rules/PuckType.h"

namespace carrom {

// The moves of pieces between a shot's pocketed list and a side's keep and return lists.
class PuckSorting {
public:
    // How many pieces of `type` the list holds.
    static int32_t Count(const PlayerModel::PuckList& pucks, PuckType type);
    // The first `count` pieces of `type` leave `from`, in order, and join `to`.
    static void MoveFirst(PlayerModel::PuckList& from, PlayerModel::PuckList& to, PuckType type, int32_t count);
    // The first `count` pieces of `type` in `from` join `to`; `from` keeps them. Says how many joined.
    static int32_t CopyFirst(const PlayerModel::PuckList& from, PlayerModel::PuckList& to, PuckType type,
                             int32_t count);
    // The last `count` pieces of `from` join `to`, in their order.
    static void CopyLast(const PlayerModel::PuckList& from, PlayerModel::PuckList& to, int32_t count);
};

}  // namespace carrom
