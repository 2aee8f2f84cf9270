#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class IPlayerView;
class SliderView;
class StrikerLine;

// The scene objects of one side.
struct PlayerSceneData {
    PlayerType playerType = PlayerType::None;
    std::shared_ptr<IPlayerView> view;
    eng::Ref<StrikerLine> strikerLine;
    eng::Ref<SliderView> sliderView;  // none for the opponent
};

}  // namespace carrom
