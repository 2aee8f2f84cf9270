#pragma once
#include "season/events/MatchEventMessage.h"

namespace carrom {

// The player lost a match.
class LoseGameEventMessage final : public MatchEventMessage {
public:
    using MatchEventMessage::MatchEventMessage;
};

}  // namespace carrom
