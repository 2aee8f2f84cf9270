#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/di/IDisposable.h"
#include "engine/reactive/Subscription.h"

namespace carrom {

// A callback as a disposable. There is no guard: every Dispose runs the callback again, so its holder
// disposes it once.
class DisposableSource final : public eng::IDisposable {
public:
    explicit DisposableSource(std::function<void()> disposeAction) : _disposeAction(std::move(disposeAction)) {}

    void Dispose() override {
        if (_disposeAction) _disposeAction();
    }

    // An engine subscription to hand to a disposable owner; disposing it more than once is harmless.
    static std::shared_ptr<DisposableSource> From(eng::Subscription subscription) {
        auto held = std::make_shared<eng::Subscription>(std::move(subscription));
        return std::make_shared<DisposableSource>([held] { held->Dispose(); });
    }

private:
    const std::function<void()> _disposeAction;
};

}  // namespace carrom
