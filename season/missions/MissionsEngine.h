#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/Resolver.h"
#include "framework/core/IEventBus.h"

namespace carrom {

class GameEventMessage;

// Turns the game events posted all over the game into mission progress steps on the same bus. It
// holds no state; its subscriptions stand for the whole run.
class MissionsEngine final : public eng::IDisposable {
public:
    explicit MissionsEngine(std::shared_ptr<IEventBus> eventBus);
    static std::shared_ptr<MissionsEngine> Create(eng::Resolver& resolver);

    void Dispose() override;

private:
    template <class TMessage>
    void Listen(std::function<void(const TMessage&)> handler);
    template <class TMessage>
    void Listen(std::function<void()> handler);
    void Progress(const char* type, int count, const std::string& description);

    // The listeners that tell a win from a loss by the message's class.
    void OnWinInRow(const GameEventMessage& message);
    void OnPlayWithPuck(const GameEventMessage& message);
    void OnPlayWithStriker(const GameEventMessage& message);

    std::shared_ptr<IEventBus> _eventBus;
    std::vector<std::function<void()>> _unsubscribes;
};

}  // namespace carrom
