#pragma once
#include "engine/log/Log.h"

namespace carrom {

// Debug 0, Info 1, Warn 2, Error 3, Fatal 4, Off 5: the engine's levels, one to one.
using LogLevel = eng::LogLevel;

}  // namespace carrom
