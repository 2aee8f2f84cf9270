#pragma once
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "match/gameplay/PlayerModel.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class PuckView;

// The match's two sides, whose turn it is, and the pieces the current shot has pocketed.
class GameModel {
public:
    using PlayerList = std::vector<std::shared_ptr<PlayerModel>>;

    explicit GameModel(PlayerList players);

    eng::DateTime StartTime;
    // The pieces pocketed by the current shot, in the order they fell.
    PlayerModel::PuckList PocketPucks;
    // Whether the human side moves first.
    bool PlayerFirstTurn = true;

    const PlayerList& Players() const { return _players; }
    // The side whose turn it is; the human side until another has been made current. None only for a
    // model without a human side.
    const std::shared_ptr<PlayerModel>& CurrentPlayer();

    void SetCurrentPlayer(PlayerType type);
    // Hands the turn to the first side of another type.
    void SwitchCurrentPlayer();
    // The first side of that type, or none.
    std::shared_ptr<PlayerModel> GetPlayer(PlayerType type) const;
    bool IsCurrentPlayer(PlayerType type);
    // Every side's return list, in the order of the sides.
    PlayerModel::PuckList GetAllReturnPucks() const;
    // Every turn starts with nothing pocketed and nothing to keep or return.
    void OnFinishTurn(const std::shared_ptr<PlayerModel>& turnPlayer);

private:
    PlayerList _players;
    std::shared_ptr<PlayerModel> _currentPlayer;
};

}  // namespace carrom
