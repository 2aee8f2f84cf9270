#pragma once
#include "season/events/MatchEventMessage.h"

namespace carrom {

// The player won a match.
class WinGameEventMessage final : public MatchEventMessage {
public:
    using MatchEventMessage::MatchEventMessage;
};

}  // namespace carrom
