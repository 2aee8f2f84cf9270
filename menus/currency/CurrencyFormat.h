#pragma once
#include <string>

#include "foundation/game/CurrencyData.h"

namespace carrom {

// "{amount} {currency}": 250 Coins, 5 Gems; how prices and rewards read in a sentence.
inline std::string GetFormatString(const CurrencyData& data) {
    return std::to_string(data.value) + " " + std::string(ToString(data.type));
}

}  // namespace carrom
