/*
 * Feeds chat messages into the bubble queues of the base class. Opponent messages arrive through
 * the communicator, others by direct calls to ShowChatBubble, and a HideChatMessage on the event
 * bus drops a side's waiting bubbles. Subscribing needs both injection and creation, which may
 * come in either order, so both paths lead to Subscribe.
 */
#include "match/chat/ChatBubbleController.h"

#include "engine/di/Resolver.h"
#include "foundation/game/SettingsSaveFile.h"
#include "match/chat/HideChatMessage.h"
#include "match/chat/HideHintMessage.h"

namespace carrom {

void ChatBubbleController::Construct(eng::Resolver& resolver) {
    BubbleController::Construct(resolver);
    _gameplayCommunicator = resolver.Get<IGameplayCommunicator>();
    _settingsSaveFile = resolver.TryGet<SettingsSaveFile>();
    _chatConfig = resolver.TryGet<ChatConfig>();
    // Objects made at run time are injected after their creation.
    if (_created) Subscribe();
}

void ChatBubbleController::OnCreated() {
    BubbleController::OnCreated();
    _created = true;
    Subscribe();
}

void ChatBubbleController::Subscribe() {
    // Each guard makes a repeated call harmless. The bus is remembered so that OnDestroyed
    // unsubscribes from this same one, even if SetEventBus has replaced it since.
    if (EventBus() && !_subscribedBus) {
        _subscribedBus = EventBus();
        _hideChatToken = _subscribedBus->Subscribe<HideChatMessage>(
            [this](const HideChatMessage& message) { HideBubble(message.PlayerType()); });
    }
    if (_gameplayCommunicator && !_subscribedCommunicator) {
        _subscribedCommunicator = _gameplayCommunicator;
        _chatSubscription = _gameplayCommunicator->OnOpponentChatMessage().Subscribe(
            [this](const ChatData& data) { ShowChatBubble(data); });
    }
}

void ChatBubbleController::OnDestroyed() {
    if (_subscribedBus) _subscribedBus->Unsubscribe<HideChatMessage>(_hideChatToken);
    _subscribedBus.reset();
    _chatSubscription.Dispose();
    _subscribedCommunicator.reset();
    _created = false;
    BubbleController::OnDestroyed();
}

void ChatBubbleController::ShowChatBubble(const ChatData& data) {
    PlayerType sender = data.playerType;
    // Without a settings file the opponent's messages are shown; the setting never affects the
    // player's own.
    if (sender == PlayerType::Opponent && _settingsSaveFile && !_settingsSaveFile->Data().chatMessage.Value()) return;

    if (data.IsEmoji()) {
        if (EventBus()) EventBus()->Post(HideHintMessage(sender));
        ShowBubble(sender, _chatConfig ? _chatConfig->GetSpriteByType(data.emojiType) : nullptr);
        return;
    }
    // Leaves before the post, so an empty message does not disturb waiting hints.
    if (data.text.empty()) return;
    if (EventBus()) EventBus()->Post(HideHintMessage(sender));
    ShowBubble(sender, data.text);
}

}  // namespace carrom
