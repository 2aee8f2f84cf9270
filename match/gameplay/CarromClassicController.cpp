/*
 * Runs the classic mode by keeping a rules engine beside the game model. Set-up counts the pieces
 * on the table into the engine's board. After a shot the pocketed pieces are summed up for the
 * engine, whose verdict becomes the turn's result and decides which pieces each side gains or
 * gives back. The score views take their numbers from the engine's board, not from the game model,
 * so set-up has to come before a turn is judged.
 */
#include "match/gameplay/CarromClassicController.h"

#include <stdexcept>
#include <string>

#include "match/gameplay/GameModel.h"
#include "match/gameplay/IClassicScoreView.h"
#include "match/gameplay/IGameTable.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/IStartGameMessage.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PuckSorting.h"
#include "match/gameplay/PucksHighlightController.h"
#include "match/table/PuckSkinDictionary.h"
#include "match/table/PuckView.h"

namespace carrom {

namespace {

std::string PuckSkinOf(const PlayerModel& side) {
    const auto& profile = side.Data().profile;
    return profile ? profile->puckSkin.Value() : std::string();
}

}  // namespace

ClassicEngine& CarromClassicController::RequireEngine() {
    if (!_engine) throw std::logic_error("the classic match has not been set up");
    return *_engine;
}

void CarromClassicController::SetupGameModel() {
    CarromGameController::SetupGameModel();
    carrom::GameModel& model = Model();
    IGameTable& table = Table();

    // Skins go on before the badges are filled below, since those take their picture from the
    // pieces themselves.
    if (_puckSkins) {
        for (const auto& side : model.Players()) {
            auto skin = _puckSkins->GetPuckSkinInfo(PuckSkinOf(*side));
            for (PuckView* puck : table.GetPuckViews(side->Data().puckType))
                puck->SetSprite(skin.mainSprite, skin.isSingle);
        }
    }

    // The engine starts from the pieces found on the table: a layout with 5 of a side's colour
    // gives that side an OnBoard of 5.
    classic::Board board;
    if (auto player = model.GetPlayer(PlayerType::Player))
        board.YourPieces.OnBoard = static_cast<int32_t>(table.GetPuckViews(player->Data().puckType).size());
    if (auto opponent = model.GetPlayer(PlayerType::Opponent))
        board.OpponentPieces.OnBoard = static_cast<int32_t>(table.GetPuckViews(opponent->Data().puckType).size());
    board.BoardState =
        model.IsCurrentPlayer(PlayerType::Player) ? carrom::BoardState::YourTurn : carrom::BoardState::OpponentTurn;
    // A repeated set-up replaces the engine, so no counts carry over from the previous board.
    _engine.emplace(board);

    for (const auto& side : model.Players()) {
        // The badge and the opening show the side's pieces as the board draws them, so that they show the
        // colour the side was dealt; a side whose pieces have no face falls back on its skin's picture.
        std::shared_ptr<eng::Sprite> sprite;
        // Assigns and tests at once: the first piece that has a picture ends the search.
        for (PuckView* puck : table.GetPuckViews(side->Data().puckType))
            if ((sprite = puck->MainSprite())) break;
        if (!sprite && _skinInfo) sprite = _skinInfo->GetPuckSprite(PuckSkinOf(*side));
        auto view = _scoreViews.find(side->Type());
        if (view != _scoreViews.end() && view->second) view->second->Initialize(sprite);
        if (side->Type() == PlayerType::Player && StartGameMessage()) StartGameMessage()->Setup(sprite);
    }
    if (StartGameMessage() && TextConfig()) StartGameMessage()->SetDescription(TextConfig()->ClassicDescriptionText());
}

// Reports YourTurn until set-up has made the engine.
carrom::BoardState CarromClassicController::BoardState() const {
    return _engine ? _engine->Board().BoardState : carrom::BoardState::YourTurn;
}

// More than a query: it applies the shot to the engine and sorts pieces into the sides' lists, so
// a second call for the same shot would apply it twice.
TurnInfo CarromClassicController::GetTurnInfo() {
    ClassicEngine& engine = RequireEngine();
    carrom::GameModel& model = Model();
    const auto& current = model.CurrentPlayer();
    auto player = model.GetPlayer(PlayerType::Player);
    auto opponent = model.GetPlayer(PlayerType::Opponent);
    const auto& pocketed = model.PocketPucks;

    // The counts are taken before SortPucks starts moving pieces out of the same list.
    classic::Shot shot;
    shot.SunkStriker = PuckSorting::Count(pocketed, PuckType::Striker) > 0;
    shot.SunkQueen = PuckSorting::Count(pocketed, PuckType::Queen) > 0;
    if (player) shot.SunkYourPieces = PuckSorting::Count(pocketed, player->Data().puckType);
    if (opponent) shot.SunkOpponentPieces = PuckSorting::Count(pocketed, opponent->Data().puckType);

    // With no current side the shot is applied as the opponent's.
    bool humanShot = current && current->Type() == PlayerType::Player;
    classic::ShotResult result = humanShot ? engine.ApplyYour(shot) : engine.ApplyOpponent(shot);

    TurnInfo turnInfo(current);
    turnInfo.NextAction = result.NextAction;
    turnInfo.FoulType = result.Foul;
    turnInfo.QueenState = result.QueenState;
    if (player) SortPucks(turnInfo, *player, result.SunkYourPieces, result.ReturnYourPieces);
    if (opponent) SortPucks(turnInfo, *opponent, result.SunkOpponentPieces, result.ReturnOpponentPieces);
    return turnInfo;
}

void CarromClassicController::SortPucks(const TurnInfo& turnInfo, PlayerModel& side, int32_t sunk, int32_t returned) {
    PuckType colour = side.Data().puckType;
    auto& pocketed = Model().PocketPucks;
    // The pieces to book are taken first, so the returns are looked for among those that remain.
    PuckSorting::MoveFirst(pocketed, side.PucksForApply, colour, sunk);
    // What a foul costs beyond this shot's own pieces comes from the side's latest winnings.
    int32_t fromPocket = PuckSorting::CopyFirst(pocketed, side.PucksForReturn, colour, returned);
    // With 3 to return and only 1 found in the pocketed list, the other 2 are copied from the end
    // of the side's score.
    PuckSorting::CopyLast(side.Score.Pucks, side.PucksForReturn, returned - fromPocket);
    InitTurnQueen(turnInfo, side);
}

void CarromClassicController::UpdateScoreView() {
    // Before set-up this does nothing, whereas GetTurnInfo throws.
    if (!_engine) return;
    const classic::Board& board = _engine->Board();
    for (const auto& [type, view] : _scoreViews) {
        if (!view) continue;
        const classic::PiecesSet* set = type == PlayerType::Player     ? &board.YourPieces
                                        : type == PlayerType::Opponent ? &board.OpponentPieces
                                                                       : nullptr;
        if (set) view->UpdateView(set->GetQueenState(), set->Sunk);
    }
}

// Counts only the side's own colour, so a queen still on the table does not matter. A side with no
// piece left gives false, as does a missing side or table.
bool CarromClassicController::OnlyOnePuckLeft(const PlayerController& controller) const {
    auto side = PlayerOf(controller);
    if (!side || !TablePtr()) return false;
    return TablePtr()->GetActivePucks(side->Data().puckType).size() == 1;
}

void CarromClassicController::OnTurnStart() {
    // The base step runs first, and the side to highlight is read after it.
    CarromGameController::OnTurnStart();
    const auto& current = CurrentPlayer();
    if (current && _highlight) _highlight->StartHighlight(current->Data().puckType);
}

// Ends the highlight that OnTurnStart began, so it lasts only while the side is still aiming.
void CarromClassicController::OnStrikerReleased() {
    if (_highlight) _highlight->Kill();
}

}  // namespace carrom
