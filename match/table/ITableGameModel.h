#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class PuckView;

// One side of the match as the board sees it: its striker, its avatar, the pieces a turn gives it or
// takes back, and the striker's place on its baseline.
class ITablePlayer {
public:
    virtual ~ITablePlayer() = default;

    virtual PlayerType Type() const = 0;
    virtual PuckView& StrikerView() = 0;
    // The world position of the side's avatar, where won pieces fly to.
    virtual eng::Vec3 AvatarPosition() const = 0;
    virtual std::vector<PuckView*> PucksForApply() const = 0;
    virtual std::vector<PuckView*> PucksForReturn() const = 0;
    // The striker's position module: the free place on the baseline nearest to a slider value, and
    // taking a place.
    virtual eng::Vec3 GetFreeStrikerPosition(float sliderValue) = 0;
    virtual void SetStrikerPosition(eng::Vec3 position, bool callOverlapUpdate) = 0;
};

// What the board needs of the match's game model.
class ITableGameModel {
public:
    virtual ~ITableGameModel() = default;

    // The sides in their fixed order.
    virtual std::vector<ITablePlayer*> Players() = 0;
    // The side whose turn it is now.
    virtual ITablePlayer& CurrentPlayer() = 0;
    // A piece pocketed during the current shot's replay, in the order they fall.
    virtual void AddPocketPuck(PuckView& puckView) = 0;
};

}  // namespace carrom
