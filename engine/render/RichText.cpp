/*
 * Turns label markup into a flat list of items and back into text. Parse walks the bytes once from
 * left to right: a '<' is first tried as a tag, and whatever is not consumed as one goes through
 * DecodeUtf8 and becomes a character item. The open colours and the noparse flag are local to one
 * call, so nothing carries over between labels. Escape relies on the way Parse treats an unknown
 * tag, and PlainText runs Parse and encodes its characters again.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace eng {
namespace {

// Reads the code point at s[i], which must be inside the text, and moves i past it. Every path
// advances i by at least one byte, which is what lets the loop in Parse end on malformed input.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    uint8_t b0 = uint8_t(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte tells how many continuation bytes follow; a stray continuation byte, or one
    // from 0xF8 up, gives -1.
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + size_t(k) >= s.size() || (uint8_t(s[i + size_t(k)]) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character right after a cut-off sequence
            // is still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
    }
    i += size_t(extra) + 1;
    // Overlong forms, surrogates and values past Unicode are not characters.
    static const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // i is already past the whole sequence here, so an overlong form such as C0 80 yields one
    // U+FFFD, not two.
    if (cp < minimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0xFFFD;
    return cp;
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which bytes of UTF-8 text could be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Accepts a colour with or without a matching pair of quotes. An empty result makes Parse show the
// tag as text.
std::optional<Color> ParseColor(std::string_view value) {
    if (!value.empty() && (value.front() == '"' || value.front() == '\'') && value.size() >= 2 &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // from_chars stops at the first character that is not a digit, so the end is compared too;
        // "12G456" is refused.
        if (ec != std::errc() || ptr != hex.data() + hex.size()) return std::nullopt;
        // Six digits get an opaque alpha appended: FF8000 becomes FF8000FF, and both forms then
        // unpack the same way.
        if (hex.size() == 6) v = (v << 8) | 0xFF;
        return Color{((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                     (v & 0xFF) / 255.0f};
    }
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    std::string lower = Lower(value);
    for (auto& [name, color] : names)
        if (lower == name) return color;
    return std::nullopt;
}

}  // namespace

std::vector<RichItem> RichText::Parse(std::string_view text, bool rich) {
    std::vector<RichItem> items;
    // A stack, so that closing an inner colour returns to the outer one; a colour left open lasts
    // to the end of the text.
    std::vector<Color> colors;
    bool noparse = false;
    auto push = [&](char32_t c) {
        RichItem item;
        item.character = c;
        if (!colors.empty()) {
            item.hasColor = true;
            item.color = colors.back();
        }
        items.push_back(item);
    };
    auto lineBreak = [&] {
        RichItem item;
        item.kind = RichItemKind::LineBreak;
        items.push_back(item);
    };

    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Carriage returns are dropped, so "\r\n" makes a single line break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (rich && c == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                // Lowering keeps the length, so offsets found in the tag also hold in the body.
                std::string tag = Lower(body);
                bool consumed = true;
                if (noparse) {
                    // Inside noparse only its closing tag counts; all others fall through and are
                    // shown.
                    consumed = tag == "/noparse";
                    if (consumed) noparse = false;
                } else if (tag == "noparse") {
                    noparse = true;
                } else if (tag == "br" || tag == "br/" || tag == "br /") {
                    lineBreak();
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    auto color = ParseColor(body.substr(6));
                    if (color)
                        colors.push_back(*color);
                    else
                        consumed = false;
                } else if (tag.rfind("sprite=", 0) == 0) {
                    std::string_view number = body.substr(7);
                    if (!number.empty() && (number.front() == '"' || number.front() == '\'') && number.size() >= 2)
                        number = number.substr(1, number.size() - 2);
                    int index = -1;
                    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
                    // The whole value must be a non-negative number that fits an int; otherwise
                    // the tag stays visible.
                    consumed = ec == std::errc() && ptr == number.data() + number.size() && index >= 0;
                    if (consumed) {
                        RichItem item;
                        item.kind = RichItemKind::Sprite;
                        item.sprite = index;
                        items.push_back(item);
                    }
                } else {
                    consumed = false;
                }
                if (consumed) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unconsumed '<' is emitted alone and scanning resumes right behind it, so in "<b<br>"
        // the "<b" is shown and the break still works.
        char32_t cp = DecodeUtf8(text, i);
        push(cp == '\t' ? U' ' : cp);
    }
    return items;
}

std::string RichText::Escape(std::string_view text) {
    // Each '<' alone inside noparse: even a "</noparse>" in the text cannot end the protection early.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // On reading this back, the inner '<' starts the unknown tag "<</noparse>" and is shown as
        // a character; the next '<' then begins the real closing tag.
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

std::string RichText::PlainText(std::string_view text) {
    std::string out;
    for (auto& item : Parse(text)) {
        if (item.kind == RichItemKind::Character) EncodeUtf8(item.character, out);
        if (item.kind == RichItemKind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace eng
