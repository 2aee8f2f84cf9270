/*
 * Lists the outcomes of a cloud save; a zero-initialised status reads as None.
 */
#pragma once
#include <cstdint>

namespace carrom {

enum class SavingStatus : int32_t { None = 0, Succeeded = 1, Failed = 2, AuthenticationFailed = 3 };

}  // namespace carrom
