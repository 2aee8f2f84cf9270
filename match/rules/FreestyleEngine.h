#pragma once
#include <cstdint>
#include <memory>

#include "match/rules/freestyle/Board.h"
#include "match/rules/freestyle/Settings.h"
#include "match/rules/freestyle/Shot.h"
#include "match/rules/freestyle/ShotResult.h"

namespace carrom {

// Judges the shots of a freestyle match, where either side may pocket either colour for points, and
// keeps its board up to date. The first side whose score reaches the target wins.
class FreestyleEngine {
public:
    // The board is shared: the caller may keep it and read it at any time.
    FreestyleEngine(std::shared_ptr<freestyle::Board> board, freestyle::Settings settings);
    FreestyleEngine(const freestyle::Board& board, freestyle::Settings settings);

    freestyle::Board& Board() { return *_board; }
    const freestyle::Board& Board() const { return *_board; }
    const freestyle::Settings& Settings() const { return _settings; }

    int32_t PointsToWin() const { return _settings.PointsToWin; }
    int32_t YourScore() const;
    int32_t OpponentScore() const;

    // A shot of the human player. Throws InvalidOperationException, leaving the board as it was, when
    // it is not the human's turn or the queen is pocketed while already taken.
    freestyle::ShotResult ApplyYour(const freestyle::Shot& shot);

    // A shot of the built-in opponent; colours are the same for both sides, so the shot needs no mirroring.
    freestyle::ShotResult ApplyOpponent(const freestyle::Shot& shot);

private:
    freestyle::ShotResult Apply(freestyle::PlayerPiecesSet& you, const freestyle::PlayerPiecesSet& other,
                                const freestyle::Shot& shot, BoardState& shooterState);

    std::shared_ptr<freestyle::Board> _board;
    freestyle::Settings _settings;
};

}  // namespace carrom
