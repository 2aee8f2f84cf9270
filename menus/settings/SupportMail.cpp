/*
 * Fills the configured support texts and packs them into one mailto address. Address fills the
 * placeholders, then escapes subject and body; Fill alone serves the text shown to the player,
 * which must stay readable.
 */
#include "menus/settings/SupportMail.h"

namespace carrom {

namespace {

// The search goes on after the inserted text, so a replacement that contains the placeholder
// cannot loop forever. The placeholder must not be empty, as an empty one would match at every
// position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string SupportMail::Fill(std::string_view text, std::string_view userId, std::string_view buildVersion) {
    std::string filled(text);
    ReplaceAll(filled, "{userId}", userId);
    ReplaceAll(filled, "{buildVersion}", buildVersion);
    return filled;
}

std::string SupportMail::EscapeComponent(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size() * 3);
    // Unsigned, since a negative char would give a negative index into Hex. A space (0x20) becomes
    // "%20"; "é", two bytes in UTF-8, becomes "%C3%A9".
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            escaped += char(c);
        } else {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xf];
        }
    }
    return escaped;
}

std::string SupportMail::Address(const Support& support, std::string_view userId, std::string_view buildVersion) {
    // The address itself is configuration, but it must not bring fields of its own either.
    std::string to = support.EmailTo.substr(0, support.EmailTo.find_first_of("?#&"));
    // Filling comes first because escaping would turn the placeholder's braces into "%7B" and
    // "%7D", and it would no longer be found. "Help {userId}" with the id "a&b" gives
    // "Help%20a%26b".
    return "mailto:" + to + "?subject=" + EscapeComponent(Fill(support.Subject, userId, buildVersion)) +
           "&body=" + EscapeComponent(Fill(support.Body, userId, buildVersion));
}

}  // namespace carrom
