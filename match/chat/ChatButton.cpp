/*
 * Turns a click on the object's button into an event carrying the chat record that Setup stored.
 */
#include "match/chat/ChatButton.h"

#include "engine/core/SceneObject.h"

namespace carrom {

void ChatButton::OnCreated() {
    _button = GetObject().GetComponent<eng::Button>();
    if (_button) _clickListener = _button->OnClick().AddListener([this] { Click(); });
}

void ChatButton::OnDestroyed() {
    if (_button) _button->OnClick().RemoveListener(_clickListener);
}

void ChatButton::Setup(EmojiType type, const std::shared_ptr<eng::Sprite>& sprite) {
    // Replaces the whole record, including a sender that a receiver wrote into it on an earlier
    // click.
    _data = ChatData::From(type);
    if (_image) _image->SetSprite(sprite);
}

void ChatButton::Setup(const std::string& text) {
    _data = ChatData::From(text);
    if (_textMesh) _textMesh->SetText(text);
}

}  // namespace carrom
