/*
 * Lists the outcomes of comparing a local dump with a remote one.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class ComparisonResult : int32_t { None = 0, NoChanges = 1, LocalNewer = 2, RemoteNewer = 3 };

}  // namespace carrom
