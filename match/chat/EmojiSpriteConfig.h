/*
 * Pairs an emoji type with its shared sprite, read through getters only.
 */
#pragma once
#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "match/communicator/EmojiType.h"

namespace carrom {

// The picture of one emoji.
class EmojiSpriteConfig {
public:
    EmojiSpriteConfig() = default;
    EmojiSpriteConfig(EmojiType type, std::shared_ptr<eng::Sprite> sprite) : _type(type), _sprite(std::move(sprite)) {}

    EmojiType Type() const { return _type; }
    // The reference lasts only as long as this entry; copy the pointer to keep the sprite longer.
    const std::shared_ptr<eng::Sprite>& Sprite() const { return _sprite; }

private:
    EmojiType _type = EmojiType::None;
    std::shared_ptr<eng::Sprite> _sprite;
};

}  // namespace carrom
