#pragma once
#include "season/events/CountEventMessage.h"

namespace carrom {

// Coins were spent; the count is the amount.
class SpendCoinsEventMessage final : public CountEventMessage {
public:
    using CountEventMessage::CountEventMessage;
};

}  // namespace carrom
