#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace carrom {

// The longest a player's name can be, wherever a name enters the game (the edit-name popup, saves,
// server records): a name beyond it is cut at a character boundary, so a huge name can cost no memory
// or drawing time.
struct PlayerName {
    static constexpr size_t MaxLength = 32;  // characters (Unicode code points), not bytes

    static std::string Cap(std::string_view name) {
        size_t characters = 0;
        for (size_t i = 0; i < name.size(); ++i) {
            // Each byte that does not continue a UTF-8 sequence starts a character.
            bool starts = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
            if (starts && ++characters > MaxLength) return std::string(name.substr(0, i));
        }
        return std::string(name);
    }

    static void CapInPlace(std::string& name) {
        if (name.size() > MaxLength) name = Cap(name);
    }
};

}  // namespace carrom
