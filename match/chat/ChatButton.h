#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "match/communicator/ChatData.h"

namespace carrom {

// One choice of the chat panel: an emoji or a line, sent with a click of the button on its object.
class ChatButton final : public eng::Component {
public:
    using ClickEvent = eng::Event<ChatData&>;

    void SetImage(eng::Image* image) { _image = image; }
    void SetTextMesh(eng::Text* textMesh) { _textMesh = textMesh; }

    // Carries the button's own record: its receiver may fill in the sender.
    ClickEvent& OnClick() { return _onClick; }
    const ChatData& Data() const { return _data; }

    void Setup(EmojiType type, const std::shared_ptr<eng::Sprite>& sprite);
    void Setup(const std::string& text);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Click() { _onClick.Raise(_data); }

    ClickEvent _onClick;
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::Text> _textMesh;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _clickListener = 0;
    ChatData _data;
};

}  // namespace carrom
