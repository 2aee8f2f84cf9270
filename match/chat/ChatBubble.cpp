/*
 * Fills a bubble with a picture or a text and toggles the two displays so that only the matching
 * one is active, skipping displays that are not set.
 */
#include "match/chat/ChatBubble.h"

#include "engine/core/SceneObject.h"

namespace carrom {

namespace {

template <class T>
void SetShown(const eng::Ref<T>& display, bool shown) {
    if (display) display->GetObject().SetActive(shown);
}

}  // namespace

void ChatBubble::Setup(const std::shared_ptr<eng::Sprite>& sprite, const std::string& text) {
    if (sprite) {
        if (_image) _image->SetSprite(sprite);
        SetShown(_image, true);
        SetShown(_textMesh, false);
    }
    // Runs second, so text wins when both are given.
    if (!text.empty()) {
        if (_textMesh) _textMesh->SetText(text);
        SetShown(_textMesh, true);
        SetShown(_image, false);
    }
}

}  // namespace carrom
