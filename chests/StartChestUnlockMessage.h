#pragma once

namespace carrom {

// Starts the slot's unlock timer (after a rewarded video when another timer runs).
struct StartChestUnlockMessage {
    explicit StartChestUnlockMessage(int index) : Index(index) {}
    int Index;
};

}  // namespace carrom
