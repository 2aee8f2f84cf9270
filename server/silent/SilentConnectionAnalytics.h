#pragma once
#include <string>

namespace carrom {

// The silent connection's life as analytics events. Elapsed times are whole seconds.
class SilentConnectionAnalytics {
public:
    static void ReportConnect(double elapsed);
    static void ReportConnectError(double elapsed, const std::string& message);
    static void ReportDisconnectBeforeConnect(double elapsed);
    static void ReportDisconnect(int reconnections, int pings, int pongs, double elapsed);
    static void ReportDisconnectError(int reconnections, int pings, int pongs, double elapsed,
                                      const std::string& message);
    static void ReportPingError(const std::string& message);
};

}  // namespace carrom
