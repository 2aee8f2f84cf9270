#pragma once

namespace carrom {

// The player pocketed the queen and covered it.
struct PotAndCoverQueenEventMessage {};

}  // namespace carrom
