#pragma once
#include <string>
#include <string_view>

namespace carrom {

// A request or answer body fit for the log: the values of members that carry secrets (tokens, the
// device description) are masked. A body that does not read as JSON is not shown at all.
std::string RedactSecrets(std::string_view json);

}  // namespace carrom
