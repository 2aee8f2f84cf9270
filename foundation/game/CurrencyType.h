#pragma once
#include <string_view>

namespace carrom {

// The game's two currencies.
enum class CurrencyType { Coins = 0, Gems = 1 };

// The value's name ("Coins", "Gems"); analytics and item names use it. Other values give "".
constexpr std::string_view ToString(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coins:
            return "Coins";
        case CurrencyType::Gems:
            return "Gems";
    }
    return "";
}

}  // namespace carrom
