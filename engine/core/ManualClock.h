#pragma once
#include "engine/core/IClock.h"

namespace eng {

// A clock that moves only when told to, for tests: a fixed local zone offset, a wall clock the "player"
// can move on its own, and a boot clock that a "reboot" starts again.
class ManualClock final : public IClock {
public:
    explicit ManualClock(DateTime utcNow = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                         TimeSpan localOffset = TimeSpan::Zero(), int64_t millisecondsSinceBoot = 3'600'000)
        : _utc(utcNow.WithKind(DateTimeKind::Utc)), _offset(localOffset), _boot(millisecondsSinceBoot) {}

    DateTime UtcNow() const override { return _utc; }
    int64_t MillisecondsSinceBoot() const override { return _boot; }
    DateTime ToLocal(DateTime time) const override {
        return time.Kind() == DateTimeKind::Local ? time : (time + _offset).WithKind(DateTimeKind::Local);
    }
    DateTime ToUtc(DateTime time) const override {
        return time.Kind() == DateTimeKind::Utc ? time : (time - _offset).WithKind(DateTimeKind::Utc);
    }

    // Time passes: both clocks move on.
    void Advance(TimeSpan span) {
        _utc += span;
        _boot += span.Ticks() / TimeSpan::TicksPerMillisecond;
    }
    // The player sets the wall clock; the boot clock does not notice.
    void MoveWallClock(TimeSpan span) { _utc += span; }
    void SetUtcNow(DateTime utc) { _utc = utc.WithKind(DateTimeKind::Utc); }
    void SetLocalOffset(TimeSpan offset) { _offset = offset; }
    // The device restarts: the boot clock starts again from `millisecondsSinceBoot`.
    void Reboot(int64_t millisecondsSinceBoot = 0) { _boot = millisecondsSinceBoot; }

private:
    DateTime _utc;
    TimeSpan _offset;
    int64_t _boot;
};

}  // namespace eng
