/*
 * Gives IControllerProvider the container itself and not just a resolver, because its Get with
 * parameters rebinds and unbinds a type around the resolution; the container is held by reference
 * and must outlive this object.
 */
#pragma once
#include <memory>

#include "engine/di/Container.h"
#include "framework/core/IControllerProvider.h"

namespace carrom {

class DiControllerProvider final : public IControllerProvider {
public:
    explicit DiControllerProvider(eng::Container& container) : _container(container) {}
    static std::shared_ptr<DiControllerProvider> Create(eng::Resolver& resolver) {
        return std::make_shared<DiControllerProvider>(resolver.GetContainer());
    }

protected:
    eng::Container& ControllerContainer() override { return _container; }

private:
    eng::Container& _container;
};

}  // namespace carrom
