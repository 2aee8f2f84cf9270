#pragma once

namespace carrom {

// The player confirmed leaving a match.
struct LeaveGameEventMessage {};

}  // namespace carrom
