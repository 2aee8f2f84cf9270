#pragma once

namespace carrom {

// What the hosted services' check of their dependencies found.
enum class CloudDependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailableOther = 4,
};

}  // namespace carrom
