#pragma once
#include "match/communicator/ChatData.h"

namespace carrom {

// The hint bubbles beside the sides' avatars.
class IHintBubbleController {
public:
    virtual ~IHintBubbleController() = default;

    // A hint for the sender's bubble; a hint without text changes nothing.
    virtual void ShowHint(const ChatData& chatData) = 0;
};

}  // namespace carrom
