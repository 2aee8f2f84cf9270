/*
 * Shows hint bubbles and hides a side's hint when a HideHintMessage names that side. Construct and
 * OnCreated both lead to Subscribe, and the bus it keeps makes a repeated call do nothing.
 */
#include "match/chat/HintBubbleController.h"

#include "match/chat/HideChatMessage.h"
#include "match/chat/HideHintMessage.h"

namespace carrom {

void HintBubbleController::Construct(eng::Resolver& resolver) {
    BubbleController::Construct(resolver);
    // Objects made at run time are injected after their creation.
    if (_created) Subscribe();
}

void HintBubbleController::OnCreated() {
    Subscribe();
    BubbleController::OnCreated();
    _created = true;
}

void HintBubbleController::Subscribe() {
    if (EventBus() && !_subscribedBus) {
        _subscribedBus = EventBus();
        _hideHintToken = _subscribedBus->Subscribe<HideHintMessage>(
            [this](const HideHintMessage& message) { HideBubble(message.PlayerType()); });
    }
}

void HintBubbleController::OnDestroyed() {
    // The token goes back to the bus that issued it, even if EventBus() returns another one by
    // now.
    if (_subscribedBus) _subscribedBus->Unsubscribe<HideHintMessage>(_hideHintToken);
    _subscribedBus.reset();
    _created = false;
    BubbleController::OnDestroyed();
}

void HintBubbleController::ShowHint(const ChatData& chatData) {
    if (chatData.text.empty()) return;
    PlayerType sender = chatData.playerType;
    if (EventBus()) EventBus()->Post(HideChatMessage(sender));
    // A sender of None also takes this second branch and clears the opponent's bubble.
    HideBubble(sender == PlayerType::Opponent ? PlayerType::Player : PlayerType::Opponent);
    ShowBubble(sender, chatData.text);
}

}  // namespace carrom
