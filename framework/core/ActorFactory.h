/*
 * Supplies the shared actor factory logic with the two things it asks for through virtual getters:
 * the container and the asset loader.
 */
#pragma once
#include <memory>

#include "engine/di/Container.h"
#include "engine/di/Resolver.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/core/IActorFactory.h"

namespace carrom {

class ActorFactory final : public IActorFactory {
public:
    using IActorFactory::Create;

    ActorFactory(std::shared_ptr<IAssetLoader> assetLoader, eng::Container& container)
        : _assetLoader(std::move(assetLoader)), _container(container) {}
    // Builds the factory from a resolver. Declaring this name would hide the inherited Create
    // overloads without the using-declaration above.
    static std::shared_ptr<ActorFactory> Create(eng::Resolver& resolver) {
        return std::make_shared<ActorFactory>(resolver.Get<IAssetLoader>(), resolver.GetContainer());
    }

protected:
    eng::Container& FactoryContainer() override { return _container; }
    IAssetLoader& FactoryAssetLoader() override { return *_assetLoader; }

private:
    std::shared_ptr<IAssetLoader> _assetLoader;
    // Held by reference and not owned, so the container must outlive the factory.
    eng::Container& _container;
};

}  // namespace carrom
