#pragma once

namespace carrom {

// The chest engine changed some slot and saved: every chest view redraws from the engine's data.
struct RefreshChestsMessage {};

}  // namespace carrom
