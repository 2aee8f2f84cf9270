#pragma once
#include <memory>

#include "match/striker/StrikerBuilder.h"
#include "match/table/PieceBuilder.h"
#include "match/table/TableBuilder.h"

namespace carrom {
class StrikerGameConfig;
}

namespace carrom::match_assets {

// A match-like scene's board as the match lays it out: the table from Table.json with its art and
// sounds, and the builders of its pieces and strikers drawn with the match's faces.
struct MatchBoard {
    std::shared_ptr<StrikerGameConfig> strikerConfig;
    // The board's picture and the scene's sounds, each sound loaded once.
    TableAssets assets;
    TableParts parts;
    PieceBuilder pieces;
    StrikerBuilder strikers;
};

// Builds the table into the current scene; the pieces, strikers, lines and slider are left to the
// scene, which decides their order.
MatchBoard BuildBoard();

}  // namespace carrom::match_assets
