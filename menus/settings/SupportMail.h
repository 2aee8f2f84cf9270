#pragma once
#include <string>
#include <string_view>

#include "foundation/game/Support.h"

namespace carrom {

// The support mail as one mailto: address for the desktop's mail program.
class SupportMail {
public:
    // Every "{userId}" and then every "{buildVersion}" of the configured subject and body replaced.
    static std::string Fill(std::string_view text, std::string_view userId, std::string_view buildVersion);

    // "mailto:" + address + "?subject=" + subject + "&body=" + body. Subject and body are escaped as URL
    // components (everything but letters, digits and "-._~" as percent escapes of their UTF-8 bytes), so
    // an "&", "=", "?" or "#" in the player's id or the configured text can neither cut them short nor
    // add fields of its own.
    static std::string Address(const Support& support, std::string_view userId, std::string_view buildVersion);

    static std::string EscapeComponent(std::string_view text);
};

}  // namespace carrom
