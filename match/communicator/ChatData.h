#pragma once
#include <string>
#include <utility>

#include "match/communicator/EmojiType.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// One chat message of the match: an emoji or a short text, and who sent it. A message with an emoji
// counts as an emoji message whatever its text.
struct ChatData {
    PlayerType playerType = PlayerType::None;
    EmojiType emojiType = EmojiType::None;
    std::string text;

    static ChatData From(EmojiType emojiType) {
        ChatData data;
        data.emojiType = emojiType;
        return data;
    }
    static ChatData From(std::string text) {
        ChatData data;
        data.text = std::move(text);
        return data;
    }

    bool IsEmoji() const { return emojiType != EmojiType::None; }

    template <class V>
    void Fields(V& v) {
        v("playerType", playerType);
        v("emojiType", emojiType);
        v("text", text);
    }
};

}  // namespace carrom
