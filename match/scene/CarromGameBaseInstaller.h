#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Installer.h"
#include "match/gameplay/PlayerSceneData.h"

namespace carrom {

class PhysicsFramePlayer;
class PhysicsFrameRecorder;
class PlayerController;
class StrikerGameConfig;
class TableController;

// The board and the two sides: each side gets its scene data, the game model is formed over the sides
// in list order, and the table, the shot recorder and player and the striker configuration are bound.
class CarromGameBaseInstaller final : public eng::Installer {
public:
    struct Fields {
        std::vector<eng::Ref<PlayerController>> playerControllers;
        std::vector<PlayerSceneData> playerSceneDataArray;
        eng::Ref<TableController> tableController;
        eng::Ref<PhysicsFrameRecorder> physicsFrameRecorder;
        eng::Ref<PhysicsFramePlayer> physicsFramePlayer;
        std::shared_ptr<StrikerGameConfig> strikerGameConfig;
    };

    explicit CarromGameBaseInstaller(Fields fields) : _fields(std::move(fields)) {}

    void InstallBindings(eng::Container& container) override;

private:
    void SetupSceneData();
    void InstallGameModel(eng::Container& container);

    Fields _fields;
};

}  // namespace carrom
