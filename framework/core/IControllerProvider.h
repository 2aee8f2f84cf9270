#pragma once
#include <memory>

#include "engine/di/Container.h"

namespace carrom {

// Controllers from the container, optionally handed a parameter object by injection.
class IControllerProvider {
public:
    virtual ~IControllerProvider() = default;

    template <class TController>
    std::shared_ptr<TController> Get() {
        return ControllerContainer().Get<TController>();
    }

    // Binds TParameters to `parameters` (replacing any binding of that type) for the length of the
    // resolution, so the controller can ask for them; the binding is gone again afterwards, also when
    // the resolution fails.
    template <class TController, class TParameters>
    std::shared_ptr<TController> Get(std::shared_ptr<TParameters> parameters) {
        eng::Container& container = ControllerContainer();
        container.Rebind<TParameters>().FromInstance(std::move(parameters));
        try {
            auto controller = container.Get<TController>();
            container.Unbind<TParameters>();
            return controller;
        } catch (...) {
            container.Unbind<TParameters>();
            throw;
        }
    }

protected:
    virtual eng::Container& ControllerContainer() = 0;
};

}  // namespace carrom
