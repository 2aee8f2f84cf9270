/*
 * The shared bench for the table tests. Board builds a real table in its own engine and puts fakes
 * at the edges: a log in place of the sound output, and a game model whose players answer from
 * plain fields. A test calls Setup with an arrangement, acts through Table, Piece or Shoot, and
 * then reads what the fakes noted. The sound controller is set globally, so Board installs its log
 * first and takes it out again when it is destroyed.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/json/PlainJson.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/sound/AudioModel.h"
#include "framework/sound/ISoundController.h"
#include "framework/sound/SoundManager.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/ITableGameModel.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PieceBuilder.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckView.h"
#include "match/table/TableBuilder.h"
#include "match/table/TableConfig.h"
#include "match/table/TableController.h"

namespace table_test {

using carrom::PuckType;
using eng::Vec2;

// The path is relative to the source directory that the build passes in as a macro. A file that
// cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::string& relative) {
    std::ifstream in(std::string(CARROM_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Applies the file's text to a default-built T, so T needs a default constructor.
template <class T>
T LoadConfig(const std::string& relative) {
    T config;
    eng::PlainJson::FromJsonOverwrite(config, ReadFile(relative));
    return config;
}

// Every sound played or stopped, by name.
class SoundLog final : public carrom::ISoundController {
public:
    // Both lists grow together, so volumes[i] belongs to played[i].
    void Play(const carrom::AudioModel& audioModel, float volume) override {
        played.push_back(audioModel.Clip()->Name());
        volumes.push_back(volume);
    }
    void Stop(const carrom::AudioModel& audioModel) override { stopped.push_back(audioModel.Clip()->Name()); }
    // Stopping everything and muting leave no trace in the log; a test cannot see these calls
    // here.
    void StopAll() override {}
    void Mute() override {}
    void Unmute() override {}
    void MuteMusic() override {}
    void UnmuteMusic() override {}

    std::vector<std::string> played;
    std::vector<float> volumes;
    std::vector<std::string> stopped;
};

// Sounds made on demand, one short clip per name.
class SoundBank {
public:
    std::shared_ptr<const carrom::AudioModel> Get(const std::string& name) {
        // Takes a reference to the map's slot, which is empty for a new name and is filled below.
        // Asking again for the same name returns the same model.
        auto& model = _models[name];
        if (!model) {
            // The tests look only at the clip's name, so a few silent samples will do.
            const int16_t silence[] = {0, 0, 0, 0};
            model = std::make_shared<carrom::AudioModel>(eng::AudioClip::FromSamples(name, silence, 8000), "Effects");
        }
        return model;
    }

private:
    std::map<std::string, std::shared_ptr<const carrom::AudioModel>> _models;
};

// One side of the match with scripted answers: the getters return the public fields, and the two
// striker calls are noted for the test. The striker is held by pointer and must outlive the
// player.
class FakePlayer final : public carrom::ITablePlayer {
public:
    FakePlayer(carrom::PlayerType type, carrom::PuckView& striker) : type(type), striker(&striker) {}

    carrom::PlayerType Type() const override { return type; }
    carrom::PuckView& StrikerView() override { return *striker; }
    eng::Vec3 AvatarPosition() const override { return avatar; }
    std::vector<carrom::PuckView*> PucksForApply() const override { return forApply; }
    std::vector<carrom::PuckView*> PucksForReturn() const override { return forReturn; }
    eng::Vec3 GetFreeStrikerPosition(float sliderValue) override {
        freePositionAskedFor.push_back(sliderValue);
        return freePosition;
    }
    // Notes the call and leaves the view where it is. If the striker has moved, the code under
    // test moved it.
    void SetStrikerPosition(eng::Vec3 position, bool callOverlapUpdate) override {
        strikerPlaced.push_back({position, callOverlapUpdate});
    }

    carrom::PlayerType type;
    carrom::PuckView* striker;
    eng::Vec3 avatar;
    eng::Vec3 freePosition;
    std::vector<carrom::PuckView*> forApply;
    std::vector<carrom::PuckView*> forReturn;
    std::vector<float> freePositionAskedFor;
    std::vector<std::pair<eng::Vec3, bool>> strikerPlaced;
};

class FakeGameModel final : public carrom::ITableGameModel {
public:
    // The pointers lead into this object and last only as long as it does.
    std::vector<carrom::ITablePlayer*> Players() override { return {&player, &opponent}; }
    // Any value other than Player gives the opponent.
    carrom::ITablePlayer& CurrentPlayer() override { return current == carrom::PlayerType::Player ? player : opponent; }
    // Notes each report as it comes; a piece reported twice is listed twice.
    void AddPocketPuck(carrom::PuckView& view) override { pocketPucks.push_back(&view); }

    FakePlayer player;
    FakePlayer opponent;
    carrom::PlayerType current = carrom::PlayerType::Player;
    std::vector<carrom::PuckView*> pocketPucks;

    FakeGameModel(carrom::PuckView& playerStriker, carrom::PuckView& opponentStriker)
        : player(carrom::PlayerType::Player, playerStriker), opponent(carrom::PlayerType::Opponent, opponentStriker) {}
};

inline carrom::ArrangementConfig Arrangement(std::string id, std::vector<carrom::ArrangementConfig::Piece> pieces) {
    return {std::move(id), std::move(pieces)};
}

// A whole board in an engine of its own: the table as the match builds it, the two sides' strikers, and
// an arrangement on it.
struct Board {
    explicit Board(carrom::TableConfig tableConfig = {}) : config(std::move(tableConfig)) {
        // Must come before anything is built that might play a sound. The manager gets a raw
        // pointer, while the board keeps the log alive.
        carrom::SoundManager::Setup(soundLog.get());
        auto& sides = eng::SceneObject::Create("Sides");
        auto strikerBody = carrom::TableBuilder::MakeBodyTemplate(config, config.striker);
        // This builder makes only strikers, so it gets no body template for pieces.
        carrom::PieceBuilder strikers(nullptr, strikerBody);
        // Both strikers carry the same name on purpose of lookup by turn: GetPuckViewById picks
        // the one whose side is current. They stand opposite each other at y = -2.6 and 2.6.
        playerStriker = &strikers.BuildView(&sides, "StrikerView", PuckType::Striker, {0, -2.6f});
        opponentStriker = &strikers.BuildView(&sides, "StrikerView", PuckType::Striker, {0, 2.6f});
        // Needs both strikers and is itself needed by the table's assets, which fixes its place
        // between the two.
        gameModel = std::make_shared<FakeGameModel>(*playerStriker, *opponentStriker);
        carrom::TableAssets assets;
        assets.sound = [this](const std::string& name) { return sounds.Get(name); };
        assets.gameModel = gameModel;
        parts = carrom::TableBuilder::Build(config, assets);
        // Uses the body templates that the table's own build has just produced, so it cannot be
        // made earlier.
        pieces = std::make_unique<carrom::PieceBuilder>(parts.pieceBody, parts.strikerBody);
    }

    // Runs before the members are destroyed, so the manager lets go of the log while the log still
    // exists.
    ~Board() { carrom::SoundManager::Setup(nullptr); }

    carrom::TableController& Table() { return *parts.tableController; }
    carrom::PhysicsFrameRecorder& Recorder() { return *parts.recorder; }

    void Setup(const carrom::ArrangementConfig& arrangement) {
        // The board keeps each template it has used. A later Setup may move the list's elements,
        // so do not hold a reference to one across calls.
        templates.push_back(pieces->MakeArrangementTemplate(arrangement));
        Table().SetupArrangement(templates.back());
        // The collision sound manager registers at its start, the frame after it was made.
        pump.Frame();
    }

    carrom::PuckView& Piece(const std::string& name) { return Table().GetPuckViewById(name); }
    eng::Rigidbody2D& Body(carrom::PuckView& view) { return view.Physics()->Rigidbody(); }

    // The player's striker released from `at` with `velocity`, recorded.
    carrom::PhysicsFramesData Shoot(Vec2 at, Vec2 velocity) {
        playerStriker->GetTransform().SetPosition({at.x, at.y, 0});
        // Shoots with the player's striker whichever side is current in the game model.
        playerStriker->SetupPhysicsForTurn(velocity);
        return Recorder().Record();
    }

    // The order of these members matters. The pump and the world refer to the engine, so it is
    // built before them, and being first it is destroyed after everything else here.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::PhysicsWorld2D& world = engine.Service<eng::PhysicsWorld2D>();
    carrom::TableConfig config;
    SoundBank sounds;
    std::shared_ptr<SoundLog> soundLog = std::make_shared<SoundLog>();
    carrom::PuckView* playerStriker = nullptr;
    carrom::PuckView* opponentStriker = nullptr;
    std::shared_ptr<FakeGameModel> gameModel;
    carrom::TableParts parts;
    std::unique_ptr<carrom::PieceBuilder> pieces;
    std::vector<eng::Template> templates;
};

// The entry of `id` in a frame, or null.
inline const carrom::PuckPhysicsData* Entry(const carrom::FrameData& frame, const std::string& id) {
    // The first match wins. The pointer leads into the frame and lasts only while its list is
    // unchanged.
    for (const auto& entry : frame.pucks)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace table_test
