#pragma once
#include <memory>
#include <vector>

#include "match/table/ITableGameModel.h"

namespace carrom {

class GameModel;
class PlayerModel;

// The match's game model as the board sees it: the sides with their strikers and avatars, the pieces
// each keeps or gives back this turn, and the list the replay pockets pieces into.
class TableGameModel final : public ITableGameModel {
public:
    explicit TableGameModel(std::shared_ptr<GameModel> gameModel);
    ~TableGameModel() override;

    std::vector<ITablePlayer*> Players() override;
    ITablePlayer& CurrentPlayer() override;
    void AddPocketPuck(PuckView& puckView) override;

private:
    class TablePlayer;

    std::shared_ptr<GameModel> _gameModel;
    std::vector<std::unique_ptr<TablePlayer>> _players;
};

}  // namespace carrom
