#pragma once
#include <memory>
#include <utility>

#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "framework/core/IEventBus.h"

namespace carrom {

// Turns game events into mission progress. The missions are not in the game yet, so it listens to
// nothing so far; it stands where the start-up makes it.
class MissionsEngine final : public eng::IDisposable {
public:
    explicit MissionsEngine(std::shared_ptr<IEventBus> eventBus) : _eventBus(std::move(eventBus)) {}
    static std::shared_ptr<MissionsEngine> Create(eng::Resolver& resolver) {
        return std::make_shared<MissionsEngine>(resolver.Get<IEventBus>());
    }

    void Dispose() override {}

private:
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
