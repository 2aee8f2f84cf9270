#pragma once

namespace carrom {

// Where a total of experience stands: the level (from 1), the totals at which it and the next begin,
// and the total looked up.
struct LevelInfo {
    int Level = 1;
    int MinXpAmount = 0;
    int MaxXpAmount = 0;
    int CurrentXpAmount = 0;

    int CurrentXpOnLevel() const { return CurrentXpAmount - MinXpAmount; }
    int TotalXpOnLevel() const { return MaxXpAmount - MinXpAmount; }
};

}  // namespace carrom
