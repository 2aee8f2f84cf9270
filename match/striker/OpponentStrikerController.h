#pragma once
#include "match/striker/StrikerController.h"

namespace carrom {

// The opponent's striker: moved, aimed and released by the opponent's own code.
class OpponentStrikerController final : public StrikerController {};

}  // namespace carrom
