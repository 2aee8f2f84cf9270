#pragma once
#include <memory>

#include "foundation/log/ILogSystem.h"

namespace eng {
class Engine;
}

namespace carrom {

// The one entry point to logging. The current system belongs to the running engine (one run); with no
// engine running, a console-only system stands in so that loggers can be had at any time.
class LogManager {
public:
    static ILogSystem& Current();
    static void SetCurrent(std::shared_ptr<ILogSystem> system);
    static void Initialize();

    // Per-engine home of the current system.
    class State {
    public:
        explicit State(eng::Engine&) {}
        std::shared_ptr<ILogSystem> currentLogSystem;
    };

private:
    static std::shared_ptr<ILogSystem>& Slot();
};

}  // namespace carrom
