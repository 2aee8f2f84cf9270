#pragma once
#include <memory>

#include "engine/di/IInitializable.h"
#include "engine/di/Resolver.h"
#include "framework/core/SubscriptionToken.h"
#include "framework/extras/IApplicationObserver.h"
#include "server/silent/ISilentConnection.h"

namespace carrom {

// Opens the silent connection at start-up and closes it when the application quits; quitting while it
// is still connecting neither disconnects nor reports anything.
class SilentConnectionService final : public eng::IInitializable,
                                      public std::enable_shared_from_this<SilentConnectionService> {
public:
    SilentConnectionService(std::shared_ptr<ISilentConnection> silentConnection,
                            std::shared_ptr<IApplicationObserver> applicationSupport);
    static std::shared_ptr<SilentConnectionService> Create(eng::Resolver& resolver);

    void Initialize() override;

private:
    static eng::Task<> ConnectAsync(std::shared_ptr<SilentConnectionService> self);
    void OnQuit();

    std::shared_ptr<ISilentConnection> _silentConnection;
    std::shared_ptr<IApplicationObserver> _applicationSupport;
    SubscriptionToken _quit{};
    bool _subscribed = false;
};

}  // namespace carrom
