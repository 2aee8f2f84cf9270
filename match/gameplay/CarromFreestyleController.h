#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "match/gameplay/CarromGameController.h"
#include "match/rules/FreestyleEngine.h"
#include "match/rules/PuckType.h"

namespace eng {
class SceneObject;
}

namespace carrom {

class IFreestyleScoreView;
class PlayerModel;

// The freestyle rule set: either side pockets either colour for points, and a foul costs the side its
// earliest winnings of the colour the penalty falls on.
class CarromFreestyleController final : public CarromGameController {
public:
    void SetPlayerScoreView(std::shared_ptr<IFreestyleScoreView> view) { _playerScoreView = std::move(view); }
    void SetOpponentScoreView(std::shared_ptr<IFreestyleScoreView> view) { _opponentScoreView = std::move(view); }
    // The panel that explains the points, shown for freestyle matches only.
    void SetScoreInfo(eng::Ref<eng::SceneObject> scoreInfo) { _scoreInfo = std::move(scoreInfo); }

    // Throws std::invalid_argument when the arrangement has unequal numbers of white and black pieces.
    void SetupGameModel() override;
    carrom::BoardState BoardState() const override;
    TurnInfo GetTurnInfo() override;
    void UpdateScoreView() override;
    bool OnlyOnePuckLeft(const PlayerController& controller) const override;

    // Null until the match is set up.
    const FreestyleEngine* Engine() const { return _engine ? &*_engine : nullptr; }

private:
    FreestyleEngine& RequireEngine();
    void SortReturn(PlayerModel& side, PuckType colour, int32_t returned);

    std::shared_ptr<IFreestyleScoreView> _playerScoreView;
    std::shared_ptr<IFreestyleScoreView> _opponentScoreView;
    eng::Ref<eng::SceneObject> _scoreInfo;
    std::optional<FreestyleEngine> _engine;
};

}  // namespace carrom
