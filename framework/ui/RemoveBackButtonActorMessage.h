#pragma once
#include "framework/ui/IBackButtonActor.h"

namespace carrom {

// Takes an actor off the back-button stack.
class RemoveBackButtonActorMessage {
public:
    explicit RemoveBackButtonActorMessage(IBackButtonActor& actor) : _actor(&actor) {}

    IBackButtonActor* Actor() const { return _actor; }

private:
    IBackButtonActor* _actor;
};

}  // namespace carrom
