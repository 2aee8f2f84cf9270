#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatButton.h"
#include "match/chat/ChatConfig.h"
#include "match/chat/ChatView.h"
#include "match/communicator/IGameplayCommunicator.h"

namespace carrom {

// The chat panel's owner: fills the panel with a button per emoji and per line when it is created,
// opens it on the open button, and sends the chosen message, which also shows in the player's bubble.
class ChatViewController final : public eng::Component, public eng::IInjectable {
public:
    static constexpr size_t InitialButtonCapacity = 30;

    // Makes one button from a template under `parent`.
    using ButtonTemplate = std::function<ChatButton&(eng::SceneObject& parent)>;

    void Construct(eng::Resolver& resolver) override;

    void SetView(ChatView* view) { _view = view; }
    void SetOpenButton(eng::Button* button) { _openButton = button; }
    void SetEmojiButtonTemplate(ButtonTemplate factory) { _emojiButtonTemplate = std::move(factory); }
    void SetTextButtonTemplate(ButtonTemplate factory) { _textButtonTemplate = std::move(factory); }
    void SetChatConfig(std::shared_ptr<ChatConfig> config) { _chatConfig = std::move(config); }
    void SetChatBubbleController(ChatBubbleController* controller) { _chatBubbleController = controller; }
    void SetGameplayCommunicator(std::shared_ptr<IGameplayCommunicator> communicator) {
        _gameplayCommunicator = std::move(communicator);
    }

    void Open();
    const std::vector<eng::Ref<ChatButton>>& Buttons() const { return _buttons; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AddButton(const ButtonTemplate& factory, eng::SceneObject* parent,
                   const std::function<void(ChatButton&)>& setup);
    void ChatButton_OnClick(ChatData& data);

    eng::Ref<ChatView> _view;
    eng::Ref<eng::Button> _openButton;
    ButtonTemplate _emojiButtonTemplate;
    ButtonTemplate _textButtonTemplate;
    std::shared_ptr<ChatConfig> _chatConfig;
    eng::Ref<ChatBubbleController> _chatBubbleController;
    std::shared_ptr<IGameplayCommunicator> _gameplayCommunicator;
    std::vector<eng::Ref<ChatButton>> _buttons;
    std::vector<eng::Subscription> _buttonSubscriptions;
    eng::ListenerId _openListener = 0;
};

}  // namespace carrom
