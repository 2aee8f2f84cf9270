#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// The chat panel: an area of emoji buttons and an area of text buttons.
class ChatView final : public PopupView<> {
public:
    void SetEmojiContainer(eng::SceneObject* container) { _emojiContainer = container; }
    void SetTextContainer(eng::SceneObject* container) { _textContainer = container; }

    eng::SceneObject* EmojiContainer() const { return _emojiContainer.Get(); }
    eng::SceneObject* TextContainer() const { return _textContainer.Get(); }

private:
    eng::Ref<eng::SceneObject> _emojiContainer;
    eng::Ref<eng::SceneObject> _textContainer;
};

}  // namespace carrom
