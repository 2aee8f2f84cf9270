#pragma once
#include "framework/core/SubscriptionToken.h"
#include "framework/extras/TimeDelegate.h"

namespace carrom {

// Every frame's late phase, after every component's update of that frame.
class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    virtual SubscriptionToken AddOnLateUpdate(TimeDelegate handler) = 0;
    virtual void RemoveOnLateUpdate(SubscriptionToken token) = 0;
};

}  // namespace carrom
