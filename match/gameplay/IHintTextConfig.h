#pragma once
#include <string>

#include "match/rules/PlayerType.h"

namespace carrom {

// The queen hints shown in the hint bubbles.
class IHintTextConfig {
public:
    virtual ~IHintTextConfig() = default;

    virtual std::string NeedCoverQueenHint() const = 0;
    virtual std::string CoverQueenHint() const = 0;
    // The opponent's text for Opponent, the human side's for any other side.
    virtual std::string GetQueenFailHint(PlayerType playerType) const = 0;
};

}  // namespace carrom
