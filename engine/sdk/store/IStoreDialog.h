#pragma once
#include <functional>

#include "engine/sdk/store/StoreTypes.h"

namespace eng::sdk {

// The player's answer to the store's purchase dialog.
enum class StoreDialogAnswer {
    Buy,
    Cancel,
    Decline,  // the payment is refused
    Later,    // the payment is approved later, outside the game (a pending payment)
};

// Asks the player to confirm a purchase. The answer comes once, on the main thread, or never.
class IStoreDialog {
public:
    virtual ~IStoreDialog() = default;
    virtual void Ask(const StoreProduct& product, std::function<void(StoreDialogAnswer)> answer) = 0;
};

}  // namespace eng::sdk
