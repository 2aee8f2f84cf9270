#pragma once
#include "season/events/CountEventMessage.h"

namespace carrom {

// Striker pieces were received; the count is the amount.
class CollectStrikerPiecesEventMessage final : public CountEventMessage {
public:
    using CountEventMessage::CountEventMessage;
};

}  // namespace carrom
