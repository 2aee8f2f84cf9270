/*
 * Checks the debug window's number parsing, its two tuning fields and its open and close buttons.
 * The wiring test hands the controller its widgets and the tuned objects, calls Initialize to fill
 * the fields, then raises edit and click events and reads the result from the config, the wall
 * material and the window.
 */
#include "match/scene/DebugController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "match/striker/StrikerGameConfig.h"

namespace carrom {
namespace {

// The whole text has to be a number: a decimal point, an empty text or a trailing letter gives no
// value.
TEST(DebugController, NumbersAreReadWithADecimalComma) {
    const std::vector<std::pair<std::string, std::optional<float>>> cases{
        {"1,25", 1.25f},    {"3", 3.0f},           {"-0,5", -0.5f},       {"1.25", std::nullopt},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,2x", std::nullopt}};
    // Exact comparison works because 1.25, 3 and -0.5 have exact binary forms.
    for (const auto& [text, number] : cases) EXPECT_EQ(DebugController::ParseNumber(text), number) << text;
}

// The fields show the values they tune and write an edit back; a text that is no number changes nothing.
TEST(DebugController, FieldsTuneTheStrikerAndTheWalls) {
    eng::Engine engine;
    auto& root = eng::SceneObject::Create("Debug");
    auto& window = eng::SceneObject::Create("Window", &root);
    auto& force = eng::SceneObject::Create("Force", &window).AddComponent<eng::InputField>();
    auto& walls = eng::SceneObject::Create("Walls", &window).AddComponent<eng::InputField>();
    auto& open = eng::SceneObject::Create("Open", &root).AddComponent<eng::Button>();
    auto& close = eng::SceneObject::Create("Close", &window).AddComponent<eng::Button>();
    auto config = std::make_shared<StrikerGameConfig>();
    config->SetFinalForceMultiplier(1.5f);
    auto material = std::make_shared<eng::PhysicsMaterial2D>(0.1f, 0.7f);
    auto& debug = root.AddComponent<DebugController>();
    debug.SetDebugWindow(&window);
    debug.SetButtons(&open, &close, nullptr);
    debug.SetForceMultiplierField(&force);
    debug.SetWallBouncinessField(&walls);
    debug.SetStrikerGameConfig(config);
    debug.SetWallPhysicsMaterial(material);
    // Hidden beforehand, so the later tap on the open button has a change to show.
    window.SetActive(false);
    // Comes after the setters, since the fields are filled from the config and material they
    // supply.
    debug.Initialize();

    EXPECT_EQ(force.GetText(), "1,5");
    EXPECT_EQ(walls.GetText(), "0,7");
    force.OnEndEdit().Invoke("2,25");
    EXPECT_FLOAT_EQ(config->FinalForceMultiplier(), 2.25f);
    // The refused text must leave the earlier 0.7 rather than write zero or a partial number.
    walls.OnEndEdit().Invoke("0.9");
    EXPECT_FLOAT_EQ(material->Bounciness(), 0.7f) << "a point is no decimal separator here";
    walls.OnEndEdit().Invoke("0,9");
    EXPECT_FLOAT_EQ(material->Bounciness(), 0.9f);

    eng::PointerEventData tap;
    open.OnPointerClick(tap);
    EXPECT_TRUE(window.ActiveSelf());
    close.OnPointerClick(tap);
    EXPECT_FALSE(window.ActiveSelf());
}

}  // namespace
}  // namespace carrom
