#pragma once
#include "season/events/CountEventMessage.h"

namespace carrom {

// Puck pieces were received; the count is the amount.
class CollectPuckPiecesEventMessage final : public CountEventMessage {
public:
    using CountEventMessage::CountEventMessage;
};

}  // namespace carrom
