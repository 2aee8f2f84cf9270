#pragma once
#include <memory>
#include <string_view>

#include "engine/di/Resolver.h"

namespace carrom {

// Actors bound in the container, by id when one is given.
class IActorProvider {
public:
    virtual ~IActorProvider() = default;

    template <class TActor>
    std::shared_ptr<TActor> Get(std::string_view instanceId = {}) {
        return ActorResolver().Get<TActor>(instanceId);
    }

protected:
    virtual eng::Resolver& ActorResolver() = 0;
};

}  // namespace carrom
