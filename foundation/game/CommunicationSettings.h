#pragma once
#include <string>

namespace carrom {

// The presence hub: whether to connect, where, and the seconds between two pings.
struct CommunicationSettings {
    bool IsEnabled = false;
    std::string Url;
    int PingInterval = 0;

    template <class V>
    void Fields(V& v) {
        v("IsEnabled", IsEnabled);
        v("Url", Url);
        v("PingInterval", PingInterval);
    }
};

}  // namespace carrom
