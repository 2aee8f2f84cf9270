/*
 * Turns the stages of a silent connection into named analytics events with their parameters.
 * SilentConnection calls one method per outcome: connect, disconnect, or a failure of either, and
 * one for each failed ping. Nothing is kept between calls.
 */
#include "server/silent/SilentConnectionAnalytics.h"

#include <cstdint>

#include "foundation/analytics/TarnwickAnalytics.h"

namespace carrom {
namespace {

// The cast drops the fraction: 12.9 becomes 12, and anything under one second becomes 0.
int32_t Seconds(double elapsed) {
    return static_cast<int32_t>(elapsed);
}

}  // namespace

void SilentConnectionAnalytics::ReportConnect(double elapsed) {
    TarnwickAnalytics::Current().Report("silent_connect")->AddParam("elapsed", Seconds(elapsed));
}

// Here elapsed is how long the attempt ran before it failed.
void SilentConnectionAnalytics::ReportConnectError(double elapsed, const std::string& message) {
    TarnwickAnalytics::Current()
        .Report("silent_connect_error")
        ->AddParam("elapsed", Seconds(elapsed))
        .AddParam("message", message);
}

// Carries no counters, since pings and pongs are counted only after a successful connect.
void SilentConnectionAnalytics::ReportDisconnectBeforeConnect(double elapsed) {
    TarnwickAnalytics::Current().Report("silent_disconnect_before_connect")->AddParam("elapsed", Seconds(elapsed));
}

void SilentConnectionAnalytics::ReportDisconnect(int reconnections, int pings, int pongs, double elapsed) {
    TarnwickAnalytics::Current()
        .Report("silent_disconnect")
        ->AddParam("reconnections", reconnections)
        .AddParam("pings", pings)
        .AddParam("pongs", pongs)
        .AddParam("elapsed", Seconds(elapsed));
}

// Has the same parameters as silent_disconnect plus the message, so a parameter added to one
// belongs in the other too.
void SilentConnectionAnalytics::ReportDisconnectError(int reconnections, int pings, int pongs, double elapsed,
                                                      const std::string& message) {
    TarnwickAnalytics::Current()
        .Report("silent_disconnect_error")
        ->AddParam("reconnections", reconnections)
        .AddParam("pings", pings)
        .AddParam("pongs", pongs)
        .AddParam("elapsed", Seconds(elapsed))
        .AddParam("message", message);
}

// Can occur many times in one connection, once for each ping that fails.
void SilentConnectionAnalytics::ReportPingError(const std::string& message) {
    TarnwickAnalytics::Current().Report("silent_ping_error")->AddParam("message", message);
}

}  // namespace carrom
