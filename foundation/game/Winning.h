#pragma once
#include "engine/core/DateTime.h"

namespace carrom {

// Coins won in one match and when (UTC). Kept in memory only: the weekly list comes from the server.
struct Winning {
    eng::DateTime Time;
    int Amount = 0;
};

}  // namespace carrom
