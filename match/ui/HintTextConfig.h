/*
 * Holds the queen hints as plain fields, hands out copies through the interface and offers the
 * same fields to a visitor by name.
 */
#pragma once
#include <string>

#include "match/gameplay/IHintTextConfig.h"

namespace carrom {

// The queen hints of the hint bubbles.
class HintTextConfig final : public IHintTextConfig {
public:
    std::string _needCoverQueenHint;
    std::string _coverQueenHint;
    std::string _coverQueenPlayerFailHint;
    std::string _coverQueenOpponentFailHint;

    std::string NeedCoverQueenHint() const override { return _needCoverQueenHint; }
    std::string CoverQueenHint() const override { return _coverQueenHint; }
    std::string GetQueenFailHint(PlayerType playerType) const override {
        // Only Opponent selects the opponent's text; any other value falls back to the player's.
        return playerType == PlayerType::Opponent ? _coverQueenOpponentFailHint : _coverQueenPlayerFailHint;
    }

    // The visitor is handed the members themselves, so it can fill them as well as read them; each
    // key repeats the member's name.
    template <class V>
    void Fields(V& v) {
        v("_needCoverQueenHint", _needCoverQueenHint);
        v("_coverQueenHint", _coverQueenHint);
        v("_coverQueenPlayerFailHint", _coverQueenPlayerFailHint);
        v("_coverQueenOpponentFailHint", _coverQueenOpponentFailHint);
    }
};

}  // namespace carrom
