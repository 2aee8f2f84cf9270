#pragma once
#include <functional>

#include "framework/core/SubscriptionToken.h"

namespace carrom {

// The application going to the background and back, and its end.
class IApplicationObserver {
public:
    virtual ~IApplicationObserver() = default;
    // `pause` is true when the application goes to the background, false when it comes back.
    virtual SubscriptionToken AddPauseEvent(std::function<void(bool pause)> handler) = 0;
    virtual void RemovePauseEvent(SubscriptionToken token) = 0;
    virtual SubscriptionToken AddQuitEvent(std::function<void()> handler) = 0;
    virtual void RemoveQuitEvent(SubscriptionToken token) = 0;
};

}  // namespace carrom
