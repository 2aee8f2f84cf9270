#pragma once
#include <memory>
#include <string>
#include <vector>

#include "match/rules/classic/Board.h"
#include "match/rules/classic/Shot.h"
#include "match/rules/classic/ShotResult.h"

namespace carrom {

// Judges the shots of a classic match and keeps its board up to date. It holds counts only: which
// physical pieces move is the caller's business.
class ClassicEngine {
public:
    // Off in the game; turned on only while hunting a rules problem.
    static inline bool HisotyLoggingEnabled = false;

    // The board is shared: the caller may keep it and read it at any time.
    explicit ClassicEngine(std::shared_ptr<classic::Board> board);
    explicit ClassicEngine(const classic::Board& board);

    classic::Board& Board() { return *_board; }
    const classic::Board& Board() const { return *_board; }

    // A shot of the human player. Throws InvalidOperationException, leaving the board as it was, when
    // it is not the human's turn or the queen is pocketed while already taken.
    classic::ShotResult ApplyYour(const classic::Shot& shot);

    // A shot of the built-in opponent, its counts told from the human's side.
    classic::ShotResult ApplyOpponent(const classic::Shot& shot);

    std::string History() const;

private:
    void AddHistory(std::string text);

    std::shared_ptr<classic::Board> _board;
    std::vector<std::string> _history;
};

}  // namespace carrom
