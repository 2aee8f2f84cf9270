/*
 * Checks the countdown text from a prefix and a time span alone: the largest nonzero unit picks
 * the pattern, so a full day drops the seconds.
 */
#include <gtest/gtest.h>

#include "season/missions/ui/TimerTextAdaptiveView.h"

namespace carrom {
namespace {

TEST(TimerTextAdaptiveView, TheFormatFollowsTheTimeLeft) {
    using eng::TimeSpan;
    // The last row has zero minutes: a zero below the largest unit is still written.
    struct Case {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::FromParts(1, 2, 3, 4, 0), "Next 01d 02h 03m"},
        {TimeSpan::FromParts(0, 2, 5, 9, 0), "Next 02h 05m 09s"},
        {TimeSpan::FromParts(0, 0, 4, 7, 0), "Next 04m 07s"},
        {TimeSpan::FromParts(0, 0, 0, 42, 0), "Next 42s"},
        {TimeSpan::FromParts(0, 1, 0, 30, 0), "Next 01h 00m 30s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerTextAdaptiveView::Format("Next", c.left), c.text);
}

}  // namespace
}  // namespace carrom
