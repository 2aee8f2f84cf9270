#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "match/rules/PlayerType.h"
#include "match/striker/StrikerSceneConfig.h"
#include "match/table/PieceBuilder.h"

namespace eng {
class SceneObject;
}

namespace carrom {

class AimController;
class OpponentStrikerController;
class PhysicsFrameRecorder;
class PlayerStrikerController;
class SliderView;
class StrikerController;
class StrikerGameConfig;
class StrikerLine;
struct PuckPhysicsTemplate;

// The pictures of a striker and its guides; any of them may be missing (a headless run has none).
struct StrikerArt {
    PieceArt piece;
    // Drawn from its left edge along the aim.
    std::shared_ptr<eng::Sprite> arrow;
    std::shared_ptr<eng::Sprite> circle;
    std::shared_ptr<eng::Sprite> dot;
    std::shared_ptr<eng::Sprite> sliderTrack;
};

// Lays out the strikers, baselines and slider as the editor would have: every object, component and
// value of the scene, wired together.
class StrikerBuilder {
public:
    StrikerBuilder(StrikerSceneConfig config, std::shared_ptr<StrikerGameConfig> gameConfig,
                   std::shared_ptr<const PuckPhysicsTemplate> strikerBody, StrikerArt art = {});

    const StrikerSceneConfig& Config() const { return _config; }

    // The human side's striker: view, modules, guides, touch area and input. `recorder` may be set later.
    PlayerStrikerController& BuildPlayerStriker(eng::SceneObject* parent, PhysicsFrameRecorder* recorder) const;
    OpponentStrikerController& BuildOpponentStriker(eng::SceneObject* parent, PhysicsFrameRecorder* recorder) const;
    // The side's baseline with its two ends.
    StrikerLine& BuildStrikerLine(eng::SceneObject* parent, PlayerType side) const;
    // The slider, anchored to the bottom of `canvasParent`'s rectangle.
    SliderView& BuildSliderView(eng::SceneObject& canvasParent) const;

private:
    template <class T>
    T& BuildStriker(eng::SceneObject* parent, const char* name, const StrikerSceneConfig::Side& side,
                    PhysicsFrameRecorder* recorder) const;
    void BuildGuides(AimController& aim) const;

    StrikerSceneConfig _config;
    std::shared_ptr<StrikerGameConfig> _gameConfig;
    std::shared_ptr<const PuckPhysicsTemplate> _strikerBody;
    StrikerArt _art;
};

}  // namespace carrom
