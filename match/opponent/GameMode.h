#pragma once

namespace carrom {

// The rule set of a match.
enum class GameMode { Classic = 0, Freestyle = 1 };

}  // namespace carrom
