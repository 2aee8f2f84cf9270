#pragma once
#include <string>

#include "match/rules/FoulType.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// The texts of the turn loop's own messages.
class IGameFlowTextConfig {
public:
    virtual ~IGameFlowTextConfig() = default;

    virtual std::string FoulTitle() const = 0;
    // The striker-foul text or the last-piece-before-the-queen text.
    virtual std::string GetFoulText(FoulType foulType) const = 0;
    // The human side's win text for Player, the opponent's for any other side.
    virtual std::string GetWinnerText(PlayerType winnerType) const = 0;
};

}  // namespace carrom
