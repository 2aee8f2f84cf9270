#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "match/communicator/FinishTurnReason.h"
#include "match/gameplay/PlayerData.h"
#include "match/gameplay/PlayerScore.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class PlayerController;
class PuckView;

// One side of the match as the rules see it: its controller, its data, what it holds, and what the
// current turn gives it to keep and takes back to the table.
class PlayerModel {
public:
    using PuckList = std::vector<eng::Ref<PuckView>>;

    explicit PlayerModel(eng::Ref<PlayerController> controller);

    eng::Ref<PlayerController> Controller;
    PlayerScore Score;
    int32_t MissedShotsByTimeout = 0;
    PuckList PucksForApply;
    PuckList PucksForReturn;

    // The controller's side; None once the controller is gone.
    PlayerType Type() const;
    const PlayerData& Data() const { return _data; }
    void SetData(PlayerData data) { _data = std::move(data); }

    // A time-out counts one more missed shot; any shot starts the count again.
    void UpdateMissedShots(FinishTurnReason reason);

private:
    PlayerData _data;
};

}  // namespace carrom
