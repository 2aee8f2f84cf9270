#pragma once
#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "menus/heavy/LoadingScreen.h"

namespace carrom {

// The root component of a screen that is made on its first open and kept. A screen prepares its content
// in InitiateContext (the first time) or RefreshContext (every later time), hides the loading overlay
// when it is ready to be seen, and shows itself. Each subclass names itself with
// `static constexpr const char* TypeName`, the name its asset is found by.
class HeavyFeatureBase : public eng::Component {
public:
    virtual eng::Task<> ShowAsync() {
        GetObject().SetActive(true);
        co_return;
    }
    virtual eng::Task<> InitiateContext(LoadingScreenController&, eng::CancellationToken) { co_return; }
    virtual eng::Task<> RefreshContext(LoadingScreenController&, eng::CancellationToken) { co_return; }
};

}  // namespace carrom
