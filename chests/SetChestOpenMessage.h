#pragma once

namespace carrom {

// The slot's countdown has run out.
struct SetChestOpenMessage {
    explicit SetChestOpenMessage(int index) : Index(index) {}
    int Index;
};

}  // namespace carrom
