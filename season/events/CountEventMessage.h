#pragma once
#include "season/events/GameEventMessage.h"

namespace carrom {

// A game event that comes with an amount: coins or gems spent, pieces received.
class CountEventMessage : public GameEventMessage {
public:
    explicit CountEventMessage(int count) : _count(count) {}
    int Count() const { return _count; }

private:
    int _count;
};

}  // namespace carrom
