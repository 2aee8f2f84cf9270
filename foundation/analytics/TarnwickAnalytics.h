#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "foundation/analytics/AnalyticsFacade.h"
#include "foundation/analytics/IAnalyticsFacade.h"

namespace carrom {

// The access point of the analytics facade. The facade is made on first use, on its own object that
// survives scene changes, and lives as long as the running engine. Main thread only.
class TarnwickAnalytics {
public:
    static IAnalyticsFacade& Current();
    static bool IsInitialized();

    // Per-engine home of the facade.
    class State {
    public:
        explicit State(eng::Engine&) {}
        eng::Ref<AnalyticsFacade> LazyInstance;
    };
};

}  // namespace carrom
