/*
 * Counts, moves and copies piece references between lists while keeping their relative order. The
 * moving and copying helpers append to the target without clearing it, and only MoveFirst alters
 * its source.
 */
#include "match/gameplay/PuckSorting.h"

#include <algorithm>

#include "match/table/PuckView.h"

namespace carrom {

namespace {

// An empty reference matches no type, so typed counts, moves and copies pass over it.
bool IsOfType(const eng::Ref<PuckView>& puck, PuckType type) {
    return puck && puck->Type() == type;
}

}  // namespace

int32_t PuckSorting::Count(const PlayerModel::PuckList& pucks, PuckType type) {
    return static_cast<int32_t>(
        std::count_if(pucks.begin(), pucks.end(), [type](const auto& p) { return IsOfType(p, type); }));
}

void PuckSorting::MoveFirst(PlayerModel::PuckList& from, PlayerModel::PuckList& to, PuckType type, int32_t count) {
    for (auto it = from.begin(); it != from.end() && count > 0;) {
        if (IsOfType(*it, type)) {
            to.push_back(*it);
            // Erasing already yields the next element, so advancing here as well would skip a
            // piece.
            it = from.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

int32_t PuckSorting::CopyFirst(const PlayerModel::PuckList& from, PlayerModel::PuckList& to, PuckType type,
                               int32_t count) {
    int32_t copied = 0;
    for (const auto& puck : from) {
        if (copied >= count) break;
        if (!IsOfType(puck, type)) continue;
        to.push_back(puck);
        ++copied;
    }
    return copied;
}

void PuckSorting::CopyLast(const PlayerModel::PuckList& from, PlayerModel::PuckList& to, int32_t count) {
    if (count <= 0) return;
    // Capped at the list's size: asking for 5 of 3 copies all 3.
    size_t taken = std::min(from.size(), static_cast<size_t>(count));
    to.insert(to.end(), from.end() - static_cast<std::ptrdiff_t>(taken), from.end());
}

}  // namespace carrom
