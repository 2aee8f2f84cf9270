#pragma once

namespace carrom {

// The season screen closed: what shows the season elsewhere refreshes.
struct SeasonScreenClosedMessage {};

}  // namespace carrom
