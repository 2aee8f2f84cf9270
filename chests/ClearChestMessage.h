#pragma once

namespace carrom {

// The slot's chest is being opened: the slot empties.
struct ClearChestMessage {
    explicit ClearChestMessage(int index) : Index(index) {}
    int Index;
};

}  // namespace carrom
