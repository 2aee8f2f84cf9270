#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "match/chat/EmojiSpriteConfig.h"
#include "match/communicator/EmojiType.h"

namespace carrom {

// What the chat panel offers: the emoji with their pictures and the lines of its text buttons.
class ChatConfig {
public:
    ChatConfig() = default;
    ChatConfig(std::vector<std::string> textLines, std::vector<EmojiSpriteConfig> emojiSprites)
        : _textLines(std::move(textLines)), _emojiSprites(std::move(emojiSprites)) {}

    const std::vector<std::string>& TextLines() const { return _textLines; }
    const std::vector<EmojiSpriteConfig>& EmojiSprites() const { return _emojiSprites; }

    // The picture of the first entry of `type`; none when no entry has it.
    std::shared_ptr<eng::Sprite> GetSpriteByType(EmojiType type) const {
        for (const auto& entry : _emojiSprites)
            if (entry.Type() == type) return entry.Sprite();
        return nullptr;
    }

private:
    std::vector<std::string> _textLines;
    std::vector<EmojiSpriteConfig> _emojiSprites;
};

}  // namespace carrom
