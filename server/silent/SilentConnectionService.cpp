/*
 * Ties the silent connection to the application's life. Initialize starts ConnectAsync without
 * waiting for it; once that finishes, a quit handler is registered, and OnQuit removes it and
 * starts the disconnect.
 */
#include "server/silent/SilentConnectionService.h"

#include <utility>

namespace carrom {

SilentConnectionService::SilentConnectionService(std::shared_ptr<ISilentConnection> silentConnection,
                                                 std::shared_ptr<IApplicationObserver> applicationSupport)
    : _silentConnection(std::move(silentConnection)), _applicationSupport(std::move(applicationSupport)) {}

std::shared_ptr<SilentConnectionService> SilentConnectionService::Create(eng::Resolver& resolver) {
    return std::make_shared<SilentConnectionService>(resolver.Get<ISilentConnection>(),
                                                     resolver.Get<IApplicationObserver>());
}

void SilentConnectionService::Initialize() {
    eng::Forget(ConnectAsync(shared_from_this()));
}

eng::Task<> SilentConnectionService::ConnectAsync(std::shared_ptr<SilentConnectionService> self) {
    eng::CancellationToken none;
    eng::Task<> connect = self->_silentConnection->ConnectAsync(none);
    co_await connect;
    // The handler holds a weak reference, so that being registered does not keep the service
    // alive. SilentConnection reports a failed connect instead of throwing, so the handler is
    // registered then too.
    std::weak_ptr<SilentConnectionService> weak = self;
    self->_quit = self->_applicationSupport->AddQuitEvent([weak] {
        if (auto service = weak.lock()) service->OnQuit();
    });
    self->_subscribed = true;
}

void SilentConnectionService::OnQuit() {
    if (_subscribed) _applicationSupport->RemoveQuitEvent(_quit);
    _subscribed = false;
    // Started but not awaited: OnQuit returns without waiting for the hub to close.
    eng::Forget(_silentConnection->DisconnectAsync({}));
}

}  // namespace carrom
