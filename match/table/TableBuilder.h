#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/AudioModel.h"
#include "match/table/TableConfig.h"

namespace eng {
class PhysicsMaterial2D;
class SceneObject;
class Sprite;
}  // namespace eng

namespace carrom {

class CollisionSoundManager;
class DotHitController;
class FreePuckPositionController;
class ITableGameModel;
class PhysicsFramePlayer;
class PhysicsFrameRecorder;
class PocketGravityController;
class PocketView;
class PuckHitAnimator;
class PuckIntersectionPrevent;
class PucksAnimator;
class TableController;
class TableView;
class VelocitySoundController;
class WallCollision;
struct PuckPhysicsTemplate;

// What the table is built from besides its configuration.
struct TableAssets {
    // The sound of a name; none (or no lookup at all) leaves that sound out.
    std::function<std::shared_ptr<const AudioModel>(const std::string& name)> sound;
    std::shared_ptr<ITableGameModel> gameModel;
    std::shared_ptr<eng::Sprite> tableSprite;
};

// The table's objects, for the scene that wires the rest of the match to them.
struct TableParts {
    eng::SceneObject* root = nullptr;
    TableView* tableView = nullptr;
    std::vector<PocketView*> pockets;
    std::vector<WallCollision*> walls;
    std::shared_ptr<eng::PhysicsMaterial2D> wallMaterial;
    std::shared_ptr<const PuckPhysicsTemplate> pieceBody;
    std::shared_ptr<const PuckPhysicsTemplate> strikerBody;
    PhysicsFrameRecorder* recorder = nullptr;
    DotHitController* hitController = nullptr;
    PocketGravityController* gravityController = nullptr;
    PuckIntersectionPrevent* intersectionPrevent = nullptr;
    CollisionSoundManager* collisionSounds = nullptr;
    PhysicsFramePlayer* player = nullptr;
    VelocitySoundController* velocitySound = nullptr;
    PuckHitAnimator* hitAnimator = nullptr;
    TableController* tableController = nullptr;
    FreePuckPositionController* freePositions = nullptr;
    PucksAnimator* pucksAnimator = nullptr;
};

// Builds the board of a match scene: the table and its pockets and walls, the shot recorder with the
// pocket capture, the replay, the table controller and the piece animations, wired as the editor would
// have wired them. Everything comes alive together, once every reference is set.
class TableBuilder {
public:
    static TableParts Build(const TableConfig& config, const TableAssets& assets, eng::SceneObject* parent = nullptr);

    static std::shared_ptr<PuckPhysicsTemplate> MakeBodyTemplate(const TableConfig& config,
                                                                 const TableConfig::Body& body);
    // The layers: captured bodies meet nothing but the pockets' cups, which meet nothing else.
    static void SetupLayers(const TableConfig& config);
};

}  // namespace carrom
