/*
 * Assembles the board in dependency order: config and art first, then the table, whose bodies the
 * piece and striker builders need.
 */
#include "match/scene/MatchBoard.h"

#include <utility>

#include "match/scene/MatchAssets.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/table/TableConfig.h"

namespace carrom::match_assets {

MatchBoard BuildBoard() {
    const auto tableConfig = ReadConfig<TableConfig>("Table.json");
    // One config object is shared by the striker builder and the returned board.
    auto strikerConfig = std::make_shared<StrikerGameConfig>();
    TableAssets assets;
    assets.tableSprite = LoadArt("board.svg");
    assets.sound = SoundLibrary();
    const PieceArt pieceArt = LoadPieceArt();
    TableParts parts = TableBuilder::Build(tableConfig, assets);
    StrikerArt strikerArt;
    strikerArt.piece = pieceArt;
    PieceBuilder pieces(parts.pieceBody, parts.strikerBody, pieceArt);
    // The aim's dots stay on the playing surface, which is centred on the table.
    StrikerSceneConfig strikerScene;
    // Without a table root the aim's area is centred on the origin.
    const eng::Vec3 tableAt = parts.root ? parts.root->GetTransform().Position() : eng::Vec3{};
    strikerScene.boardCentre = {tableAt.x, tableAt.y};
    strikerScene.boardHalfSize = tableConfig.boardHalfSize;
    StrikerBuilder strikers(strikerScene, strikerConfig, parts.strikerBody, std::move(strikerArt));
    // The parts are moved only here, after both builders have taken their bodies from them.
    return MatchBoard{std::move(strikerConfig), std::move(assets), std::move(parts), std::move(pieces),
                      std::move(strikers)};
}

}  // namespace carrom::match_assets
