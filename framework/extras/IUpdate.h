/*
 * Lets objects subscribe to the update phase; the token AddOnUpdate returns is what RemoveOnUpdate
 * takes to end that subscription.
 */
#pragma once
#include "framework/core/SubscriptionToken.h"
#include "framework/extras/TimeDelegate.h"

namespace carrom {

// Every frame's update phase.
class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual SubscriptionToken AddOnUpdate(TimeDelegate handler) = 0;
    virtual void RemoveOnUpdate(SubscriptionToken token) = 0;
};

}  // namespace carrom
