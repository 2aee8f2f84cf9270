/*
 * Builds the chat panel's buttons from the config and routes their clicks. A click closes the
 * panel, marks the record as the player's, shows it in the player's bubble and sends it through
 * the communicator. Templates, view and config have to be in place before OnCreated, since the
 * buttons are made only there.
 */
#include "match/chat/ChatViewController.h"

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tasks/Task.h"

namespace carrom {

void ChatViewController::Construct(eng::Resolver& resolver) {
    _gameplayCommunicator = resolver.Get<IGameplayCommunicator>();
    // A config set beforehand takes precedence over the injected one.
    if (!_chatConfig) _chatConfig = resolver.TryGet<ChatConfig>();
}

void ChatViewController::OnCreated() {
    _buttons.reserve(InitialButtonCapacity);
    _buttonSubscriptions.reserve(InitialButtonCapacity);
    if (_openButton) _openListener = _openButton->OnClick().AddListener([this] { Open(); });
    // The open button is already connected here, so the panel opens even without a config, just
    // with no buttons added.
    if (!_chatConfig) return;

    eng::SceneObject* emojiArea = _view ? _view->EmojiContainer() : nullptr;
    for (const auto& entry : _chatConfig->EmojiSprites())
        AddButton(_emojiButtonTemplate, emojiArea,
                  [&entry](ChatButton& button) { button.Setup(entry.Type(), entry.Sprite()); });
    eng::SceneObject* textArea = _view ? _view->TextContainer() : nullptr;
    for (const auto& line : _chatConfig->TextLines())
        AddButton(_textButtonTemplate, textArea, [&line](ChatButton& button) { button.Setup(line); });
}

void ChatViewController::AddButton(const ButtonTemplate& factory, eng::SceneObject* parent,
                                   const std::function<void(ChatButton&)>& setup) {
    // Checked per entry, so five emoji without a template give five warnings and no buttons, while
    // the text area is still filled.
    if (!factory || !parent) {
        eng::EngineLog::Warning("The chat panel '" + GetObject().Name() + "' lacks a button template or its area.");
        return;
    }
    ChatButton& button = factory(*parent);
    _buttons.emplace_back(&button);
    setup(button);
    _buttonSubscriptions.push_back(button.OnClick().Subscribe([this](ChatData& data) { ChatButton_OnClick(data); }));
}

void ChatViewController::OnDestroyed() {
    if (_openButton) _openButton->OnClick().RemoveListener(_openListener);
    // The handlers capture this controller, so they must be gone before it is.
    for (auto& subscription : _buttonSubscriptions) subscription.Dispose();
    _buttonSubscriptions.clear();
}

void ChatViewController::Open() {
    if (!_view) return;
    eng::Forget(_view->ShowAsync(eng::CancellationToken{}));
}

void ChatViewController::ChatButton_OnClick(ChatData& data) {
    if (_view) _view->Close();
    // Must precede both calls below: the bubble controller picks the side by this field and
    // applies the chat setting only to the opponent.
    data.playerType = PlayerType::Player;
    if (_chatBubbleController) _chatBubbleController->ShowChatBubble(data);
    if (_gameplayCommunicator) _gameplayCommunicator->SendChatMessage(data);
}

}  // namespace carrom
