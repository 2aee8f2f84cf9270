/*
 * Finds a service's configured address and tests whether it uses https.
 */
#include "foundation/remote_config/ServiceAddress.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Prefs.h"

namespace carrom {

std::string ServiceAddress::Read(std::string_view prefsKey, const char* environmentVariable) {
    if (environmentVariable) {
        // A variable that is set but empty falls through to the stored preference.
        if (const char* value = std::getenv(environmentVariable); value && *value) return value;
    }
    return eng::Prefs::Current().GetString(prefsKey);
}

bool ServiceAddress::IsSecure(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
}

}  // namespace carrom
