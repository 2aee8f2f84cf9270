/*
 * Supplies the actor lookups of IActorProvider with a container held by reference, so that
 * container must outlive the provider; Create takes it from the resolver it is given.
 */
#pragma once
#include <memory>

#include "engine/di/Container.h"
#include "framework/core/IActorProvider.h"

namespace carrom {

class DiActorProvider final : public IActorProvider {
public:
    explicit DiActorProvider(eng::Container& container) : _container(container) {}
    static std::shared_ptr<DiActorProvider> Create(eng::Resolver& resolver) {
        return std::make_shared<DiActorProvider>(resolver.GetContainer());
    }

protected:
    eng::Resolver& ActorResolver() override { return _container; }

private:
    eng::Container& _container;
};

}  // namespace carrom
