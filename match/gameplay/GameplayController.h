#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace carrom {

class GameModel;

// Base of the match's controllers: each works on the match's one game model.
class GameplayController : public eng::Component {
public:
    const std::shared_ptr<carrom::GameModel>& GameModel() const { return _gameModel; }
    void SetGameModel(std::shared_ptr<carrom::GameModel> gameModel) { _gameModel = std::move(gameModel); }

    virtual void SetupGameModel() {}

private:
    std::shared_ptr<carrom::GameModel> _gameModel;
};

}  // namespace carrom
