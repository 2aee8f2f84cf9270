#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class RichItemKind { Character, Sprite, LineBreak };

struct RichItem {
    RichItemKind kind = RichItemKind::Character;
    char32_t character = 0;
    int sprite = -1;
    bool hasColor = false;  // a <color> tag is in force
    Color color;
};

// The markup of labels. Understood: `<sprite=N>` (picture N of the label's inline sprite set), `<br>`
// and "\n" (line breaks), `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or a plain colour name, closed by
// `</color>`, and `<noparse>...</noparse>` (shown as written). Anything else in angle brackets is shown
// as written. Text from players or the server goes through Escape first so that it is never markup.
class RichText {
public:
    // UTF-8 in; invalid bytes become U+FFFD. With `rich` false only line feeds are interpreted.
    static std::vector<RichItem> Parse(std::string_view text, bool rich = true);
    // A form of `text` that Parse shows exactly as written.
    static std::string Escape(std::string_view text);
    // The characters Parse would show, without pictures, as UTF-8 (line breaks as "\n").
    static std::string PlainText(std::string_view text);
};

}  // namespace eng
