#pragma once
#include <stdexcept>

#include "match/rules/AfterShotAction.h"
#include "match/rules/BoardState.h"

namespace carrom {

class AfterShotActionExtensions {
public:
    // The board state a judged shot leaves, told from the side that shot.
    static BoardState ToBoardState(AfterShotAction action) {
        switch (action) {
            case AfterShotAction::KeepTurn:
                return BoardState::YourTurn;
            case AfterShotAction::LooseTurn:
                return BoardState::OpponentTurn;
            case AfterShotAction::OpponentWins:
                return BoardState::OpponentWins;
            case AfterShotAction::YouWin:
                return BoardState::YouWin;
        }
        throw std::out_of_range("AfterShotAction value out of range.");
    }

    // The same action told from the other side: keeping or losing the turn reads the same, a win flips.
    static AfterShotAction ToOtherSide(AfterShotAction action) {
        switch (action) {
            case AfterShotAction::KeepTurn:
                return AfterShotAction::KeepTurn;
            case AfterShotAction::LooseTurn:
                return AfterShotAction::LooseTurn;
            case AfterShotAction::OpponentWins:
                return AfterShotAction::YouWin;
            case AfterShotAction::YouWin:
                return AfterShotAction::OpponentWins;
        }
        throw std::out_of_range("AfterShotAction value out of range.");
    }
};

}  // namespace carrom
