#pragma once

namespace carrom {

// The slot's countdown has fallen to one skip or less.
struct SetChestOpenNowMessage {
    explicit SetChestOpenNowMessage(int index) : Index(index) {}
    int Index;
};

}  // namespace carrom
