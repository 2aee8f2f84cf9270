#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A lucky shot was played.
class PlayLuckyShotEventMessage final : public GameEventMessage {};

}  // namespace carrom
