/*
 * Creates the table's scene objects in code and connects their components. Build sets the layer
 * rules and makes the body templates, then creates the board with its pockets and walls, then the
 * physics, replay and controller objects. Only after that does it pass the remaining references
 * between them, because several point at each other. The root stays inactive meanwhile and is
 * switched on last. The returned parts hold raw pointers to the scene's objects, but share
 * ownership of the templates and the wall material.
 */
#include "match/table/TableBuilder.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/table/CollisionSoundManager.h"
#include "match/table/DotHitController.h"
#include "match/table/FreePuckPositionController.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PocketGravityController.h"
#include "match/table/PocketView.h"
#include "match/table/PuckHitAnimator.h"
#include "match/table/PuckIntersectionPrevent.h"
#include "match/table/PuckPhysicsTemplate.h"
#include "match/table/PucksAnimator.h"
#include "match/table/TableController.h"
#include "match/table/TableView.h"
#include "match/table/VelocitySoundController.h"
#include "match/table/WallCollision.h"

namespace carrom {

namespace {

constexpr int CupSegments = 16;

// Keeps the order of the names but skips those without a sound, so an index in the result need not
// match one in the names: three names with the second unknown give two sounds.
std::vector<std::shared_ptr<const AudioModel>> Sounds(const TableAssets& assets,
                                                      const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<const AudioModel>> sounds;
    if (!assets.sound) return sounds;
    for (const auto& name : names)
        if (auto sound = assets.sound(name)) sounds.push_back(std::move(sound));
    return sounds;
}

std::shared_ptr<const AudioModel> Sound(const TableAssets& assets, const std::string& name) {
    return assets.sound ? assets.sound(name) : nullptr;
}

std::shared_ptr<eng::PhysicsMaterial2D> Material(const TableConfig::Material& material) {
    return std::make_shared<eng::PhysicsMaterial2D>(material.friction, material.bounciness);
}

// A pocket is two objects with the same centre: the trigger, and a child cup on a layer of its
// own, so that the layer rules can treat the cup separately. The views join parts.pockets in call
// order, which is the order the table view receives.
void BuildPocket(TableParts& parts, const TableConfig& config, eng::SceneObject& board, int index, eng::Vec2 at) {
    auto& pocket = eng::SceneObject::Create("Pocket" + std::to_string(index), &board);
    pocket.GetTransform().SetLocalPosition({at.x, at.y, 0});
    auto& trigger = pocket.AddComponent<eng::CircleCollider2D>(config.pocketTriggerRadius);
    trigger.SetTrigger(true);
    parts.pockets.push_back(&pocket.AddComponent<PocketView>());

    auto& cup = eng::SceneObject::Create("Cup", &pocket);
    cup.SetLayer(config.pocketCupLayer);
    std::vector<eng::Vec2> ring;
    for (int i = 0; i < CupSegments; ++i) {
        // Points lie 22.5 degrees apart: with a radius of 0.45, i = 4 gives 90 degrees and the
        // point (0, 0.45). The last is at 337.5 degrees, so the first is not repeated. The sides
        // are straight, so their middles lie about 0.441 from the centre, slightly inside the
        // radius.
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / CupSegments;
        ring.push_back({config.pocketCupRadius * std::cos(angle), config.pocketCupRadius * std::sin(angle)});
    }
    auto& edge = cup.AddComponent<eng::EdgeCollider2D>(std::move(ring), true);
    // Dead: a captured piece stops in its pocket instead of bouncing round it.
    edge.SetMaterial(std::make_shared<eng::PhysicsMaterial2D>(1.0f, 0.0f));
}

}  // namespace

std::shared_ptr<PuckPhysicsTemplate> TableBuilder::MakeBodyTemplate(const TableConfig& config,
                                                                    const TableConfig::Body& body) {
    auto result = std::make_shared<PuckPhysicsTemplate>();
    result->radius = body.radius;
    result->mass = body.mass;
    result->linearDamping = body.linearDamping;
    result->angularDamping = body.angularDamping;
    result->bullet = body.bullet;
    // There are two frictions: this one comes from tableFriction, while the friction used in
    // contacts is part of the material below.
    result->friction = body.tableFriction;
    result->material = Material(body.material);
    // Pieces and striker get the same layer and the same tag, so neither can be used to tell them
    // apart.
    result->defaultLayer = config.pieceLayer;
    result->tag = config.puckTag;
    result->soundTagFilter = config.puckTag;
    return result;
}

void TableBuilder::SetupLayers(const TableConfig& config) {
    auto& world = eng::PhysicsWorld2D::Current();
    // Goes through every layer so that no earlier setting of these two survives. With the default
    // layers 9 and 10, that pair is switched on from both sides and every other pair with 9 or 10
    // is off. This includes 9 with 9, so captured pieces pass through each other. The rules belong
    // to the current physics world, not to this table.
    for (int layer = 0; layer < eng::PhysicsWorld2D::LayerCount; ++layer) {
        world.SetLayerCollision(config.hitLayer, layer, layer == config.pocketCupLayer);
        world.SetLayerCollision(config.pocketCupLayer, layer, layer == config.hitLayer);
    }
}

TableParts TableBuilder::Build(const TableConfig& config, const TableAssets& assets, eng::SceneObject* parent) {
    SetupLayers(config);
    TableParts parts;
    parts.pieceBody = MakeBodyTemplate(config, config.piece);
    parts.strikerBody = MakeBodyTemplate(config, config.striker);
    parts.wallMaterial = Material(config.wallMaterial);

    // Built switched off: the components' creation hooks read each other's references.
    auto& root = eng::SceneObject::Create("Table", parent);
    root.SetActive(false);
    parts.root = &root;

    auto& board = eng::SceneObject::Create("Board", &root);
    auto& picture = board.AddComponent<eng::SpriteRenderer>();
    picture.SetSprite(assets.tableSprite);
    picture.SetSortingOrder(-10);
    const float half = config.boardHalfSize;
    // With a half size of 3.7 the picture is 8.0 wide, so it reaches 0.3 beyond the walls on each
    // side.
    picture.SetSize({2 * half + 0.6f, 2 * half + 0.6f});
    parts.tableView = &board.AddComponent<TableView>();
    parts.tableView->SetSpriteRenderer(picture);

    // By default 3.7 - 0.4 puts the pocket centres at 3.3 on both axes; a trigger radius of 0.45
    // then reaches 3.75, just past the wall line.
    const float corner = half - config.pocketInset;
    const eng::Vec2 pocketPlaces[] = {{-corner, -corner}, {corner, -corner}, {corner, corner}, {-corner, corner}};
    for (int i = 0; i < 4; ++i) BuildPocket(parts, config, board, i, pocketPlaces[i]);
    parts.tableView->SetPockets(parts.pockets);

    auto& physicsObject = eng::SceneObject::Create("Physics", &root);
    parts.recorder = &physicsObject.AddComponent<PhysicsFrameRecorder>();
    parts.gravityController = &physicsObject.AddComponent<PocketGravityController>();
    parts.hitController = &physicsObject.AddComponent<DotHitController>();
    parts.intersectionPrevent = &physicsObject.AddComponent<PuckIntersectionPrevent>();
    parts.collisionSounds = &physicsObject.AddComponent<CollisionSoundManager>();

    const auto wallSounds = Sounds(assets, config.sounds.walls);
    // Corners run anticlockwise from the bottom left, and wall i joins corner i to the next one,
    // so the names must keep the same order. The modulo closes the square: WallLeft runs from the
    // top left back to corner 0.
    const eng::Vec2 corners[] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const char* wallNames[] = {"WallBottom", "WallRight", "WallTop", "WallLeft"};
    for (int i = 0; i < 4; ++i) {
        auto& wall = eng::SceneObject::Create(wallNames[i], &board);
        auto& edge = wall.AddComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>{corners[i], corners[(i + 1) % 4]});
        edge.SetMaterial(parts.wallMaterial);
        auto& collision = wall.AddComponent<WallCollision>();
        collision.SetFilterTag(config.puckTag);
        collision.SetCollisionAudios(wallSounds);
        collision.SetPhysicsFrameRecorder(*parts.recorder);
        parts.walls.push_back(&collision);
    }

    auto& replay = eng::SceneObject::Create("Replay", &root);
    parts.player = &replay.AddComponent<PhysicsFramePlayer>();
    parts.velocitySound = &replay.AddComponent<VelocitySoundController>();
    parts.hitAnimator = &replay.AddComponent<PuckHitAnimator>();

    auto& controllerObject = eng::SceneObject::Create("TableController", &root);
    parts.tableController = &controllerObject.AddComponent<TableController>();
    auto& spots = eng::SceneObject::Create("FreePuckPositions", &root);
    parts.freePositions = &spots.AddComponent<FreePuckPositionController>();
    parts.pucksAnimator = &controllerObject.AddComponent<PucksAnimator>();

    TableController& table = *parts.tableController;
    table.SetGameModel(assets.gameModel);
    table.SetTableView(*parts.tableView);
    table.SetPlacementSound(Sound(assets, config.sounds.placement));
    table.SetPhysicsFrameRecorder(*parts.recorder);
    table.SetPhysicsFramePlayer(*parts.player);

    parts.recorder->SetHitController(*parts.hitController);
    parts.recorder->SetPuckIntersectionPrevent(*parts.intersectionPrevent);
    parts.gravityController->SetMaxVelocity(config.pullMaxVelocity);
    parts.gravityController->SetForceRatio(config.pullForceRatio);
    parts.hitController->SetPocketRadius(config.pocketRadius);
    parts.hitController->SetHitLayer(config.hitLayer);
    parts.hitController->SetTableController(table);
    parts.hitController->SetPhysicsFrameRecorder(*parts.recorder);
    parts.hitController->SetInsideRatio(config.insideRatio);
    parts.hitController->SetMinValue(config.minValue);
    parts.hitController->SetGravityController(*parts.gravityController);
    parts.intersectionPrevent->SetPuckPhysicsTemplate(parts.pieceBody);
    parts.intersectionPrevent->SetPartitionsCount(config.partitionsCount);
    // Given as a corner and a size: by default (-3.7, -3.7) with sides of 7.4.
    parts.intersectionPrevent->SetBoardRect({-half, -half, 2 * half, 2 * half});
    parts.collisionSounds->SetAudioModels(Sounds(assets, config.sounds.pieces));
    parts.collisionSounds->SetPhysicsFrameRecorder(*parts.recorder);

    // The wall and piece collision components share one recorder, so the player gets the sounds of
    // both in one list, walls first.
    std::vector<std::shared_ptr<const AudioModel>> recorded = wallSounds;
    for (auto& sound : Sounds(assets, config.sounds.pieces)) recorded.push_back(std::move(sound));
    parts.player->SetAudioModelList(std::move(recorded));
    parts.player->SetVelocitySoundController(*parts.velocitySound);
    parts.player->SetTableController(table);
    parts.velocitySound->SetMinSqrVelocity(config.slideMinSqrVelocity);
    parts.velocitySound->SetSlideAudioModel(Sound(assets, config.sounds.slide));
    parts.hitAnimator->SetScale(config.fallScale);
    parts.hitAnimator->SetDuration(config.fallDuration);
    parts.hitAnimator->SetAudioModels(Sounds(assets, config.sounds.falls));
    parts.hitAnimator->SetPhysicsFramePlayer(*parts.player);

    parts.freePositions->SetPuckPhysicsTemplate(parts.pieceBody);
    parts.freePositions->SetPuckRadius(config.freeSpotRadius);
    parts.freePositions->SetTableController(table);
    parts.pucksAnimator->SetFreePuckPositionController(*parts.freePositions);
    parts.pucksAnimator->SetMoveDuration(config.moveDuration);

    // Has to come after all the setters: a creation hook that runs now would not see a reference
    // set later.
    root.SetActive(true);
    return parts;
}

}  // namespace carrom
