/*
 * Sets up a player's striker on an engine of its own, so that a test can drive it and see what it
 * reports. The constructor makes the camera, recorder and canvas, has the builder make the line,
 * slider and striker, gives the striker its body and then attaches listeners that write events
 * into plain counters and lists. A test typically begins with StartTurn, turns world or slider
 * places into screen points with ScreenOf and SliderPoint, lets time pass through the pump and
 * reads the lists back.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "match/striker/AimController.h"
#include "match/striker/AimRenderer.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/PowerView.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerBuilder.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/striker/StrikerView.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PuckPhysics.h"
#include "match/table/PuckPhysicsTemplate.h"
#include "match/table/PuckView.h"

namespace striker_test {

using eng::Vec2;
using eng::Vec3;

// The human side's striker as the match scene builds it, on a board of its own: the camera shows 100
// pixels per world unit with the world's origin at screen (270, 480); the baseline runs from x -2.3 to
// 2.3 at y -2.6; the striker's radius is 0.33 and a piece's 0.27.
struct StrikerRig {
    // The members declared below, the engine first, already exist when this body runs, so scene
    // objects can be created at once. The listeners added at the end capture this, so a rig has to
    // stay at the address where it was built.
    StrikerRig() {
        auto& cameraObject = eng::SceneObject::Create("Main Camera");
        cameraObject.SetTag(std::string(eng::Camera::MainCameraTag));
        camera = &cameraObject.AddComponent<eng::Camera>();
        // Half the height of the view: 4.8 units at 100 pixels each are the 480 pixels between the
        // origin and the screen's edge.
        camera->SetOrthographicSize(4.8f);

        // Filled in before the builder is handed the template and before SetupPhysics makes the
        // body.
        strikerBody->radius = 0.33f;
        strikerBody->mass = 1.5f;
        pieceBody->radius = 0.27f;
        recorder = &eng::SceneObject::Create("Recorder").AddComponent<carrom::PhysicsFrameRecorder>();
        bodies = &eng::SceneObject::Create("Bodies");

        canvas = &eng::SceneObject::Create("Canvas").AddComponent<eng::Canvas>();
        carrom::StrikerBuilder builder(carrom::StrikerSceneConfig{}, gameConfig, strikerBody);
        line = &builder.BuildStrikerLine(nullptr, carrom::PlayerType::Player);
        slider = &builder.BuildSliderView(canvas->GetObject());
        striker = &builder.BuildPlayerStriker(nullptr, recorder);
        // Kept as a copy because the builder is a local and ends with this constructor.
        showOffset = builder.Config().player.showOffset;

        // The board gives the striker its body, switched off until a shot.
        auto& body = View().SetupPhysics(bodies);
        View().SetPhysicsEnabled(false);
        recorder->AddPuck(body);

        // The striker gets its line and slider first, then is initialized, and takes its levels
        // last.
        striker->Construct(*line, slider);
        striker->Initialize();
        carrom::StrikerParameters levels;
        levels.Force = 1;
        levels.Aim = 1;
        levels.Time = 1;
        striker->SetData(levels);
        // The equipped power's emblem, as the match gives the striker one.
        Emblem().SetSprite(eng::Sprite::Create(eng::Texture::FromSvg(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="4"/></svg>)")));
        // The listeners come after the setup calls above, so events raised by the setup itself are
        // not in the counts and lists a test reads.
        slider->Slider()->OnValueChanged().AddListener([this](float) { ++sliderSteps; });
        striker->InputModule()->OnSliderChanged.Subscribe([this](float value, carrom::SliderState state) {
            sliderEvents.push_back({value, state});
        });
        striker->PositionModule().OnOverlapStateChanged.Subscribe([this](bool value) { overlaps.push_back(value); });
        striker->OnRelease.Subscribe([this](const carrom::PhysicsFramesData& frames) { released.push_back(frames); });
    }

    // These shorthands go through the striker pointer, so they can be used only once the builder
    // has filled it; the constructor calls View() and Emblem() after that point.
    carrom::StrikerView& View() { return striker->StrikerView(); }
    carrom::AimController& Aim() { return striker->AimController(); }
    carrom::PositionStrikerModule& Position() { return striker->PositionModule(); }
    carrom::SliderStrikerModule& SliderModule() { return striker->SliderModule(); }
    carrom::PlayerInputModule& Input() { return *striker->InputModule(); }
    eng::SpriteRenderer& Face() { return *View().MainSprites().front(); }
    carrom::PowerView& Emblem() { return *View().PowerView(); }
    Vec3 StrikerPlace() { return View().GetTransform().Position(); }

    // A piece with its body at a world place.
    carrom::PuckView& Piece(const std::string& name, Vec2 at) {
        auto& object = eng::SceneObject::Create(name);
        object.GetTransform().SetPosition({at.x, at.y, 0});
        auto& view = object.AddComponent<carrom::PuckView>();
        view.SetType(carrom::PuckType::White);
        view.SetPuckPhysicsTemplate(pieceBody);
        recorder->AddPuck(view.SetupPhysics(bodies));
        return view;
    }

    // Placed on the baseline and its turn begun, as the side does at the start of a turn.
    void StartTurn() {
        eng::Forget(striker->PlaceStrikerAsync(turn.Token()));
        pump.Seconds(0.5);
        striker->OnStartTurn(turn.Token());
    }

    // Both conversions ask the same line the striker was constructed with, so expected values in a
    // test follow its mapping instead of repeating it.
    float LineX(float sliderValue) const { return line->GetPosition(sliderValue).x; }
    float SliderValueOf(float x) const { return line->GetSliderValue(x); }

    Vec2 ScreenOf(Vec2 world) const {
        Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }
    // Where the slider's handle stands for `value`, on the screen.
    Vec2 SliderPoint(float value) const {
        eng::RectTransform& area = *slider->Slider()->HandleRect()->ParentRect();
        eng::Rect r = area.GetRect();
        Vec3 world = area.GetTransform().TransformPoint({r.x + r.width * value, r.y + r.height * 0.5f, 0});
        // Uses the view of the canvas that holds the slider, not the main camera that ScreenOf
        // uses.
        return eng::Canvas::Of(area.GetObject())->View().WorldToScreen(world);
    }

    // Has to stay ahead of the pump, world and router, which are initialized from it in
    // declaration order; being first, it is also destroyed last.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::PhysicsWorld2D& world = engine.Service<eng::PhysicsWorld2D>();
    eng::PointerRouter& router = engine.Service<eng::PointerRouter>();
    // This and the other raw pointers below refer to scene objects and components that the rig
    // does not delete.
    eng::Camera* camera = nullptr;
    std::shared_ptr<carrom::StrikerGameConfig> gameConfig = std::make_shared<carrom::StrikerGameConfig>();
    std::shared_ptr<carrom::PuckPhysicsTemplate> strikerBody = std::make_shared<carrom::PuckPhysicsTemplate>();
    std::shared_ptr<carrom::PuckPhysicsTemplate> pieceBody = std::make_shared<carrom::PuckPhysicsTemplate>();
    carrom::PhysicsFrameRecorder* recorder = nullptr;
    eng::SceneObject* bodies = nullptr;
    eng::Canvas* canvas = nullptr;
    carrom::StrikerLine* line = nullptr;
    carrom::SliderView* slider = nullptr;
    carrom::PlayerStrikerController* striker = nullptr;
    Vec2 showOffset;
    eng::CancellationTokenSource turn;

    // Counts slider value changes since the end of the constructor.
    int sliderSteps = 0;
    struct SliderEvent {
        float value;
        carrom::SliderState state;
    };
    std::vector<SliderEvent> sliderEvents;
    std::vector<bool> overlaps;
    // Holds copies of the recordings passed to OnRelease, one per shot in order, so they can be
    // read after the callback has returned.
    std::vector<carrom::PhysicsFramesData> released;
};

}  // namespace striker_test
