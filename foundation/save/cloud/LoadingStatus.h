#pragma once
#include <cstdint>

namespace carrom {

// 0 names no member: the status of a response nobody filled in.
enum class LoadingStatus : int32_t { Succeeded = 1, Failed = 2, AuthenticationFailed = 3 };

}  // namespace carrom
