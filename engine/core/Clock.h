#pragma once
#include <memory>

#include "engine/core/IClock.h"

namespace eng {

class Engine;

// The engine's clock source, per engine, so a test can put a ManualClock in place for its run only:
//   engine.Service<eng::Clock>().SetSource(manual);
class Clock {
public:
    explicit Clock(Engine& engine);

    IClock& Source() const { return *_source; }
    void SetSource(std::shared_ptr<IClock> source);

    // The current engine's source; the system clock when no engine runs.
    static IClock& Current();
    static DateTime UtcNow() { return Current().UtcNow(); }
    static DateTime LocalNow() { return Current().LocalNow(); }
    static int64_t MillisecondsSinceBoot() { return Current().MillisecondsSinceBoot(); }

private:
    std::shared_ptr<IClock> _source;
};

}  // namespace eng
