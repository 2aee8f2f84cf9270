#pragma once

namespace carrom {

// A shot of the player's pocketed one of the player's pieces and kept the turn or won.
struct PotPuckEventMessage {};

}  // namespace carrom
