#pragma once

namespace carrom {

// Posted each time the player search screen closes, so the friends list can pull what changed there.
struct CloseSearchMessage {};

}  // namespace carrom
