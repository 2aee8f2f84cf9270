/*
 * Outcomes of comparing two stored saves; Compare itself never returns None.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class MigrationCompareResult : int32_t {
    None = 0,
    NoChanges = 1,
    SourceNewer = 2,
    TargetNewer = 3,
};

}  // namespace carrom
