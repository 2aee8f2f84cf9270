#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/TypeName.h"
#include "engine/log/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/assets/IAssetLoader.h"
#include "framework/core/ActorTemplate.h"
#include "framework/core/IActor.h"

namespace carrom {

// Makes actors from templates: from one bound in the container, or from one loaded by key. The clones are
// not injected.
class IActorFactory {
public:
    virtual ~IActorFactory() = default;

    // Clones the ActorTemplate<TActor> bound under `instanceId` (the plain binding when empty) and gives
    // the clone's TActor. A missing binding fails as the container does; a clone without the actor fails
    // with std::logic_error.
    template <class TActor>
    TActor& Create(const std::string& instanceId = {}) {
        auto actorTemplate = FactoryContainer().template Get<ActorTemplate<TActor>>(instanceId);
        eng::SceneObject& clone = actorTemplate->Instantiate();
        TActor* actor = clone.GetComponent<TActor>();
        if (!actor)
            throw std::logic_error("The template " + actorTemplate->Key() + " has no " + eng::TypeName<TActor>() + ".");
        return *actor;
    }
    template <class TActor>
    TActor& Create(eng::Transform* parent, bool worldPositionStays, const std::string& instanceId = {}) {
        TActor& actor = Create<TActor>(instanceId);
        actor.SetParent(parent, worldPositionStays);
        return actor;
    }

    // Loads the template by key and makes an actor of the concrete type bound to TActor from it; the
    // loaded template is released when the actor is destroyed. A failed load logs a warning and gives
    // null; a template without that actor fails with std::logic_error (the clone stays in the scene).
    template <class TActor>
    eng::Task<TActor*> CreateAsync(std::string assetId, std::string assetGroup, eng::CancellationToken token) {
        static_assert(std::is_base_of_v<IActor, TActor>, "actors own the loaded template");
        std::type_index concrete = FactoryContainer().template BoundType<TActor>();
        std::string concreteName = ShortName(concrete);
        auto handler = co_await FactoryAssetLoader().template LoadAsync<eng::Template>(assetId, assetGroup, token);
        if (!handler) {
            eng::EngineLog::Warning("Actor was not loaded. AssetId: " + assetId + ", AssetGroup: " + assetGroup +
                                    ", ActorType: " + concreteName);
            co_return nullptr;
        }
        eng::SceneObject& clone = handler->Asset()->Instantiate();
        TActor* actor = nullptr;
        for (const auto& component : clone.Components())
            if (std::type_index(typeid(*component)) == concrete) {
                actor = dynamic_cast<TActor*>(component.get());
                break;
            }
        if (!actor)
            throw std::logic_error("There is no actor " + concreteName + " as " + eng::TypeName<TActor>() +
                                   " in the asset. AssetId: " + assetId + ", AssetGroup: " + assetGroup);
        actor->AddDisposable(std::move(handler));
        co_return actor;
    }
    template <class TActor>
    eng::Task<TActor*> CreateAsync(std::string assetId, std::string assetGroup, eng::Transform* parent,
                                   bool worldPositionStays, eng::CancellationToken token) {
        TActor* actor = co_await CreateAsync<TActor>(std::move(assetId), std::move(assetGroup), std::move(token));
        if (actor) actor->SetParent(parent, worldPositionStays);
        co_return actor;
    }

protected:
    virtual eng::Container& FactoryContainer() = 0;
    virtual IAssetLoader& FactoryAssetLoader() = 0;

private:
    static std::string ShortName(std::type_index type) {
        std::string name = eng::TypeName(type);
        auto colon = name.rfind("::", name.find('<'));
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
};

}  // namespace carrom
