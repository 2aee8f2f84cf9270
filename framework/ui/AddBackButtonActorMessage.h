#pragma once
#include "framework/ui/IBackButtonActor.h"

namespace carrom {

// Puts an actor on top of the back-button stack.
class AddBackButtonActorMessage {
public:
    explicit AddBackButtonActorMessage(IBackButtonActor& actor) : _actor(&actor) {}

    IBackButtonActor* Actor() const { return _actor; }

private:
    IBackButtonActor* _actor;
};

}  // namespace carrom
