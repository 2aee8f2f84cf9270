/*
 * Holds the steps both rule sets share around a shot. A rule set's GetTurnInfo judges the shot and
 * fills each side's keep and return lists; ApplyTurn then books those lists into the scores,
 * refreshes the views and shows the queen hint. The lists live in the game model and must stay
 * untouched between the two calls. Model and Table throw when their object has not been set, while
 * missing texts, messages and hint bubbles are simply skipped.
 */
#include "match/gameplay/CarromGameController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/tasks/Frames.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/ChatData.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/IGameTable.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/IHintBubbleController.h"
#include "match/gameplay/IHintTextConfig.h"
#include "match/gameplay/IStartGameMessage.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/table/PuckView.h"

namespace carrom {

namespace {

// Counted from the moment the message stands on screen, so showing and closing it take extra time.
constexpr double StartMessageMilliseconds = 2000;

}  // namespace

carrom::GameModel& CarromGameController::Model() const {
    if (!GameModel()) throw std::logic_error("the game controller has no game model");
    return *GameModel();
}

IGameTable& CarromGameController::Table() const {
    if (!_tableController) throw std::logic_error("the game controller has no table");
    return *_tableController;
}

std::shared_ptr<PlayerModel> CarromGameController::PlayerOf(const PlayerController& controller) const {
    return Model().GetPlayer(controller.Type());
}

// The reference is to the model's own pointer, so it follows the turn; copy it to keep hold of one
// side.
const std::shared_ptr<PlayerModel>& CarromGameController::CurrentPlayer() const {
    return Model().CurrentPlayer();
}

void CarromGameController::SetupGameModel() {
    carrom::GameModel& model = Model();
    model.SetCurrentPlayer(model.PlayerFirstTurn ? PlayerType::Player : PlayerType::Opponent);
}

// A queen waiting for its cover takes precedence. Otherwise the warning needs both a queen still
// in play and a single piece left by the rule set's own count.
void CarromGameController::OnTurnStart() {
    const auto& current = CurrentPlayer();
    if (!current) return;
    std::string text;
    if (current->Score.QueenState == QueenState::Covering) {
        if (_hintTextConfig) text = _hintTextConfig->CoverQueenHint();
    } else if (_tableController && !_tableController->GetActivePucks(PuckType::Queen).empty()) {
        PlayerController* controller = current->Controller.Get();
        if (controller && OnlyOnePuckLeft(*controller) && _hintTextConfig) text = _hintTextConfig->NeedCoverQueenHint();
    }
    ShowHint(*current, std::move(text));
}

eng::Task<> CarromGameController::ShowStartMessage(eng::CancellationToken ct) {
    // The local copy keeps the message alive across the waits, even if another one is set
    // meanwhile.
    auto message = _startGameMessage;
    if (!message) co_return;
    const auto& current = CurrentPlayer();
    PlayerType starter = current ? current->Type() : PlayerType::None;
    if (_textConfig) message->SetTitle(_textConfig->GetStartText(starter));
    co_await message->ShowAsync();
    // Cancellation is checked after each wait, and once it is seen no later step runs, closing
    // included.
    if (ct.IsCancellationRequested()) co_return;
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(this, StartMessageMilliseconds, ct));
    if (ct.IsCancellationRequested()) co_return;
    co_await message->CloseAsync();
}

void CarromGameController::ApplyTurn(const TurnInfo& turnInfo, eng::CancellationToken ct) {
    if (ct.IsCancellationRequested()) return;
    const auto& turnPlayer = turnInfo.TurnPlayer;
    if (!turnPlayer) throw std::invalid_argument("a turn without its player");

    // A covered queen stays covered for the rest of the match.
    if (turnPlayer->Score.QueenState != QueenState::Covered) turnPlayer->Score.QueenState = turnInfo.QueenState;

    // Additions come before removals. A side holding A and B that keeps C and returns A ends with
    // B and C. Booking the same lists twice would add C twice, so they must be cleared before the
    // next turn.
    for (const auto& player : Model().Players()) {
        auto& pucks = player->Score.Pucks;
        for (const auto& puck : player->PucksForApply) {
            // The queen counts through the queen state, never as a held piece.
            if (puck && puck->Type() != PuckType::Queen) pucks.push_back(puck);
        }
        for (const auto& puck : player->PucksForReturn) {
            // A piece returned straight from this shot was never in the score, so not finding it
            // is normal.
            auto it = std::find(pucks.begin(), pucks.end(), puck);
            if (it != pucks.end()) pucks.erase(it);
        }
    }

    UpdateScoreView();

    std::string text;
    // The side's next booked turn overwrites this state, so the failure hint belongs to this turn
    // alone.
    if (turnPlayer->Score.QueenState == QueenState::Return && _hintTextConfig)
        text = _hintTextConfig->GetQueenFailHint(turnPlayer->Type());
    ShowHint(*turnPlayer, std::move(text));
}

void CarromGameController::InitTurnQueen(const TurnInfo& turnInfo, PlayerModel& playerModel) {
    if (turnInfo.QueenState == QueenState::Unchanged) return;
    if (turnInfo.TurnPlayer.get() != &playerModel) return;
    // Asks for every queen rather than the active ones, since a queen that has just been pocketed
    // may no longer be in play.
    std::vector<PuckView*> queens = Table().GetPuckViews(PuckType::Queen);
    if (queens.empty()) return;
    if (turnInfo.QueenState == QueenState::Return) {
        playerModel.PucksForReturn.emplace_back(queens.front());
    } else {
        playerModel.PucksForApply.emplace_back(queens.front());
    }
}

std::shared_ptr<PlayerModel> CarromGameController::GetWinner() const {
    switch (BoardState()) {
        case carrom::BoardState::YouWin:
            return Model().GetPlayer(PlayerType::Player);
        case carrom::BoardState::OpponentWins:
            return Model().GetPlayer(PlayerType::Opponent);
        // While the match is still running there is no winner.
        default:
            return nullptr;
    }
}

// The text may be empty when no hint applies; the bubble ignores such a hint.
void CarromGameController::ShowHint(const PlayerModel& player, std::string text) {
    if (!_hintBubbleController) return;
    ChatData data;
    data.playerType = player.Type();
    data.text = std::move(text);
    _hintBubbleController->ShowHint(data);
}

}  // namespace carrom
