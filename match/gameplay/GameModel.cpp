/*
 * Keeps the state the controllers share during a turn: the sides, the current one and the piece
 * lists. The current side is looked up on first use, and OnFinishTurn empties the lists between
 * turns.
 */
#include "match/gameplay/GameModel.h"

#include <utility>

namespace carrom {

GameModel::GameModel(PlayerList players) : _players(std::move(players)) {}

const std::shared_ptr<PlayerModel>& GameModel::CurrentPlayer() {
    if (!_currentPlayer) _currentPlayer = GetPlayer(PlayerType::Player);
    return _currentPlayer;
}

// A type no side has leaves no current side, and the next CurrentPlayer call falls back to the
// human one.
void GameModel::SetCurrentPlayer(PlayerType type) {
    _currentPlayer = GetPlayer(type);
}

void GameModel::SwitchCurrentPlayer() {
    // The call also fills in the current side before it is read.
    PlayerType current = CurrentPlayer() ? _currentPlayer->Type() : PlayerType::None;
    for (const auto& player : _players) {
        if (player->Type() != current) {
            _currentPlayer = player;
            return;
        }
    }
}

std::shared_ptr<PlayerModel> GameModel::GetPlayer(PlayerType type) const {
    for (const auto& player : _players)
        if (player->Type() == type) return player;
    return nullptr;
}

bool GameModel::IsCurrentPlayer(PlayerType type) {
    const auto& current = CurrentPlayer();
    return current && current->Type() == type;
}

PlayerModel::PuckList GameModel::GetAllReturnPucks() const {
    PlayerModel::PuckList pucks;
    for (const auto& player : _players)
        pucks.insert(pucks.end(), player->PucksForReturn.begin(), player->PucksForReturn.end());
    return pucks;
}

// Run this only after ApplyTurn, which reads these lists; the scores stay.
void GameModel::OnFinishTurn(const std::shared_ptr<PlayerModel>& /*turnPlayer*/) {
    PocketPucks.clear();
    for (const auto& player : _players) {
        player->PucksForApply.clear();
        player->PucksForReturn.clear();
    }
}

}  // namespace carrom
