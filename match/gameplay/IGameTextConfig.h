#pragma once
#include <cstdint>
#include <string>

#include "match/rules/PlayerType.h"

namespace carrom {

// The match texts the rule sets show.
class IGameTextConfig {
public:
    virtual ~IGameTextConfig() = default;

    // Who begins: the human side's text for Player, the opponent's for any other side.
    virtual std::string GetStartText(PlayerType playerStartType) const = 0;
    virtual std::string ClassicDescriptionText() const = 0;
    virtual std::string GetFreestyleDescription(int32_t points) const = 0;
};

}  // namespace carrom
