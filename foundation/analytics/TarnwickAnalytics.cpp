/*
 * Builds the analytics facade on the first request and keeps a reference to it in the engine's
 * State service, where later requests find it.
 */
#include "foundation/analytics/TarnwickAnalytics.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace carrom {

IAnalyticsFacade& TarnwickAnalytics::Current() {
    auto& engine = eng::Engine::Current();
    auto& state = engine.Service<State>();
    if (!state.LazyInstance) {
        auto& object =
            eng::SceneObject::Create(eng::TypeName(typeid(TarnwickAnalytics)), engine.Scenes().PersistentScene());
        auto& facade = object.AddComponent<AnalyticsFacade>();
        // Stored before the configuration is applied, so a call to Current during that step gets
        // this facade and builds no second one.
        state.LazyInstance = &facade;
        facade.ApplyConfig(AnalyticsConfig::LoadDefault());
    }
    return *state.LazyInstance;
}

// Asking does not build the facade; a missing State counts as not initialised.
bool TarnwickAnalytics::IsInitialized() {
    auto* state = eng::Engine::Current().FindService<State>();
    return state && state->LazyInstance;
}

}  // namespace carrom
