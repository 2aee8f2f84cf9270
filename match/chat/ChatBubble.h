#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animations/BoolAnimator.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// One side's speech bubble beside its avatar: a picture or a line of text, shown and hidden by its
// bool animator (true shows it).
class ChatBubble final : public eng::Component {
public:
    void SetPlayerType(carrom::PlayerType playerType) { _playerType = playerType; }
    void SetImage(eng::Image* image) { _image = image; }
    void SetTextMesh(eng::Text* textMesh) { _textMesh = textMesh; }
    void SetAnimator(BoolAnimator* animator) { _animator = animator; }

    carrom::PlayerType PlayerType() const { return _playerType; }
    // Null when none is set or it is gone.
    BoolAnimator* Animator() const { return _animator.Get(); }

    // A picture replaces the text, a text replaces the picture; with neither the previous content stays.
    void Setup(const std::shared_ptr<eng::Sprite>& sprite, const std::string& text);

private:
    carrom::PlayerType _playerType = carrom::PlayerType::None;
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::Text> _textMesh;
    eng::Ref<BoolAnimator> _animator;
};

}  // namespace carrom
