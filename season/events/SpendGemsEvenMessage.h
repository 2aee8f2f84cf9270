#pragma once
#include "season/events/CountEventMessage.h"

namespace carrom {

// Gems were spent (the name lacks its t, as the message always has); the count is the amount.
class SpendGemsEvenMessage final : public CountEventMessage {
public:
    using CountEventMessage::CountEventMessage;
};

}  // namespace carrom
