#pragma once
#include <string>
#include <string_view>

namespace carrom {

// The address of an outside service, as the player's machine configures it: the environment variable
// when it is set and not empty, else the stored preference (Prefs.json in the persistent folder),
// else none. Only https:// addresses are used, because what comes back sets prices and rewards.
class ServiceAddress {
public:
    static std::string Read(std::string_view prefsKey, const char* environmentVariable);
    static bool IsSecure(std::string_view address);
};

}  // namespace carrom
