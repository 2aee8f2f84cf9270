#pragma once
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "match/gameplay/CarromGameController.h"
#include "match/rules/ClassicEngine.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class IClassicScoreView;
class ISkinInfo;
class PlayerModel;
class PucksHighlightController;
class PuckSkinDictionary;

// The classic rule set: each side pockets its own colour, the queen must be covered, and the pieces a
// foul costs come back from the side's latest winnings.
class CarromClassicController final : public CarromGameController {
public:
    using ScoreViewMap = std::unordered_map<PlayerType, std::shared_ptr<IClassicScoreView>>;

    void SetScoreViews(ScoreViewMap scoreViews) { _scoreViews = std::move(scoreViews); }
    void SetPucksHighlightController(eng::Ref<PucksHighlightController> highlight) {
        _highlight = std::move(highlight);
    }
    void SetPuckSkinDictionary(std::shared_ptr<const PuckSkinDictionary> skins) { _puckSkins = std::move(skins); }
    void SetSkinInfo(std::shared_ptr<const ISkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }

    void SetupGameModel() override;
    carrom::BoardState BoardState() const override;
    TurnInfo GetTurnInfo() override;
    void UpdateScoreView() override;
    bool OnlyOnePuckLeft(const PlayerController& controller) const override;
    void OnTurnStart() override;
    void OnStrikerReleased() override;

    // Null until the match is set up.
    const ClassicEngine* Engine() const { return _engine ? &*_engine : nullptr; }

private:
    ClassicEngine& RequireEngine();
    // Moves this side's share of the shot into its keep and return lists.
    void SortPucks(const TurnInfo& turnInfo, PlayerModel& side, int32_t sunk, int32_t returned);

    ScoreViewMap _scoreViews;
    eng::Ref<PucksHighlightController> _highlight;
    std::shared_ptr<const PuckSkinDictionary> _puckSkins;
    std::shared_ptr<const ISkinInfo> _skinInfo;
    std::optional<ClassicEngine> _engine;
};

}  // namespace carrom
