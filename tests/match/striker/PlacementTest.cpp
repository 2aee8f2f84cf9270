/*
 * Checks where the striker may stand and how a turn takes it there and away again. The line turns
 * slider values into places, the free-place search steps past pieces to the nearest open spot, and
 * the controller slides the striker in, releases it and slides it out. The later tests cover shots
 * started by code, for the player's striker and for the opponent's, and end with changing the
 * skin. Placement comes before a turn's input and hiding after it, and the tests keep to that
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/extras/TaskExtensions.h"
#include "match/striker/OpponentStrikerController.h"
#include "tests/match/striker/StrikerTestKit.h"

namespace {

using namespace striker_test;

// Striker 0.33 and piece 0.27 clear each other at a centre distance of 0.6; the striker keeps 0.01 more.
constexpr float Clear = 0.6f + 0.01f;

TEST(StrikerLine, EndsClampAndValuesDoNot) {
    StrikerRig rig;
    EXPECT_EQ(rig.line->GetPosition(-1), (Vec3{-2.3f, -2.6f, 0}));
    EXPECT_EQ(rig.line->GetPosition(2), (Vec3{2.3f, -2.6f, 0}));
    EXPECT_NEAR(rig.line->GetPosition(0.25f).x, -1.15f, 1e-5f);
    EXPECT_NEAR(rig.line->GetSliderValue(3.45f), 1.25f, 1e-5f);
    EXPECT_NEAR(rig.line->GetSliderValue(-4.6f), -0.5f, 1e-5f);
    EXPECT_TRUE(rig.line->IsInRange(2.3f));
    EXPECT_FALSE(rig.line->IsInRange(2.31f));

    // The slider value is kept as given; only the place on the line is clamped.
    rig.Position().SetPosition(1.4f, false);
    EXPECT_FLOAT_EQ(rig.SliderModule().Value(), 1.4f);
    EXPECT_EQ(rig.StrikerPlace(), (Vec3{2.3f, -2.6f, 0}));
}

TEST(PositionStrikerModule, FreePlaceIsTheNearestOneOnTheLine) {
    struct Piece {
        Vec2 at;
    };
    // The search looks both ways from the start and takes the nearer free spot. With pieces at 0,
    // -0.8 and 0.9, the first steps to 0.61 and -0.61 land on the next pieces, and the second ones
    // reach 1.51 and -1.41, so the left wins. A piece 0.3 off the line needs less room along it:
    // sqrt(0.36 - 0.09) + 0.01 is about 0.53. From 2.25 the right side would need 2.71, beyond the
    // end at 2.3.
    struct Case {
        const char* what;
        float start;  // slider value
        std::vector<Vec2> pieces;
        float freeX;
    } cases[] = {
        {"the middle is free", 0.5f, {}, 0},
        {"a piece on the middle: a tie goes right", 0.5f, {{0, -2.6f}}, Clear},
        {"a piece left of the middle: right is nearer", 0.5f, {{-0.1f, -2.6f}}, -0.1f + Clear},
        {"a piece right of the middle: left is nearer", 0.5f, {{0.1f, -2.6f}}, 0.1f - Clear},
        {"a piece off the line clears sooner", 0.5f, {{0, -2.3f}}, std::sqrt(0.36f - 0.09f) + 0.01f},
        {"two pieces in a row on the right: the left is nearer", 0.5f, {{0, -2.6f}, {0.8f, -2.6f}}, -Clear},
        {"stepping past one piece onto the next", 0.5f, {{0, -2.6f}, {-0.8f, -2.6f}, {0.9f, -2.6f}}, -0.8f - Clear},
        {"the side that runs off the line loses", (2.25f + 2.3f) / 4.6f, {{2.1f, -2.6f}}, 2.1f - Clear},
        {"free away from the pieces", 0.1f, {{0, -2.6f}}, 0.1f * 4.6f - 2.3f},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case keeps the pieces of one case from blocking the next.
        StrikerRig rig;
        for (size_t i = 0; i < c.pieces.size(); ++i) rig.Piece("piece" + std::to_string(i), c.pieces[i]);
        Vec3 place = rig.Position().GetFreePosition(c.start);
        EXPECT_NEAR(place.x, c.freeX, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(place.y, -2.6f) << c.what;
    }
}

// Three kinds of collider on the middle of the line, with three outcomes: a trigger is ignored, a
// box ends the search at the asked place, and a captured piece is stepped past like any other.
TEST(PositionStrikerModule, WhatDoesNotCountOrStopsTheSearch) {
    {
        StrikerRig rig;  // a pocket's trigger is no piece
        auto& pocket = eng::SceneObject::Create("Pocket");
        pocket.GetTransform().SetPosition({0, -2.6f, 0});
        pocket.AddComponent<eng::CircleCollider2D>(0.45f).SetTrigger(true);
        EXPECT_NEAR(rig.Position().GetFreePosition(0.5f).x, 0, 1e-5f);
    }
    {
        StrikerRig rig;  // only round pieces can be stepped past
        auto& block = eng::SceneObject::Create("Block");
        block.GetTransform().SetPosition({0, -2.6f, 0});
        block.AddComponent<eng::BoxCollider2D>().SetSize({0.5f, 0.5f});
        // The result is the same 0 as for the trigger, but here the place is not free; the search
        // has no way round a box and returns where it started.
        EXPECT_NEAR(rig.Position().GetFreePosition(0.5f).x, 0, 1e-5f);
    }
    {
        StrikerRig rig;  // a captured piece on its hit layer still blocks the spot
        auto& piece = rig.Piece("captured", {0, -2.6f});
        // The hit moves the piece to layer 9, so a search limited to the ordinary piece layer
        // would miss it.
        piece.ApplyHit(9);
        EXPECT_NEAR(rig.Position().GetFreePosition(0.5f).x, Clear, 1e-4f);
    }
}

TEST(PositionStrikerModule, AWhollyBlockedLineKeepsTheAskedPlace) {
    StrikerRig rig;
    // The pieces stand from -2.1 to 2.1, 0.6 apart. Each blocks 0.61 to both sides, so the blocked
    // stretches overlap and cover the line to both ends.
    for (int i = 0; i < 8; ++i) rig.Piece("piece" + std::to_string(i), {-2.1f + 0.6f * static_cast<float>(i), -2.6f});
    Vec3 place = rig.Position().GetFreePosition(0.5f);
    EXPECT_NEAR(place.x, 0, 1e-5f) << "never the largest float: the striker would slide off to it";
    EXPECT_TRUE(std::isfinite(rig.Position().GetFreePosition(1).x));
}

TEST(StrikerController, PlacementSlidesInOntoTheFreeSpotNearestTheMiddle) {
    StrikerRig rig;
    rig.Piece("middle", {0, -2.6f});
    eng::Forget(rig.striker->PlaceStrikerAsync(rig.turn.Token()));

    EXPECT_TRUE(rig.View().GetObject().ActiveSelf()) << "shown from the start of the slide";
    Vec3 from = rig.StrikerPlace();
    // The slide starts at the target plus the show offset, so the free spot is already chosen
    // before anything moves.
    EXPECT_NEAR(from.x, Clear + rig.showOffset.x, 1e-4f);
    EXPECT_NEAR(from.y, -2.6f + rig.showOffset.y, 1e-4f);
    EXPECT_EQ(rig.Face().GetColor().a, 0) << "it fades in";

    // The slide and the fade are caught once on the way at 0.2 s and once finished at 0.45 s.
    rig.pump.Seconds(0.2);
    EXPECT_GT(rig.Face().GetColor().a, 0);
    EXPECT_LT(rig.Face().GetColor().a, 1);
    rig.pump.Seconds(0.25);
    EXPECT_NEAR(rig.StrikerPlace().x, Clear, 1e-4f);
    EXPECT_NEAR(rig.StrikerPlace().y, -2.6f, 1e-5f);
    EXPECT_EQ(rig.Face().GetColor().a, 1);
    // The slider module took the place; the slider followed without telling anyone.
    EXPECT_NEAR(rig.SliderModule().Value(), rig.SliderValueOf(Clear), 1e-5f);
    EXPECT_NEAR(rig.slider->Value(), rig.SliderValueOf(Clear), 1e-5f);
    EXPECT_EQ(rig.sliderSteps, 0);
    EXPECT_TRUE(rig.sliderEvents.empty());
    EXPECT_TRUE(rig.overlaps.empty()) << "placing makes no overlap update";
    EXPECT_FALSE(rig.View().Physics()->GetObject().ActiveSelf()) << "the body waits for the shot";
}

// The slider module takes the new place only when the slide completes. Cancelled after 0.1 s, it
// must still hold the 0.1 set beforehand and not the 0.5 of the free middle.
TEST(StrikerController, CancelledPlacementLeavesThePlaceUntaken) {
    StrikerRig rig;
    rig.SliderModule().SetValue(0.1f);
    auto task = rig.striker->PlaceStrikerAsync(rig.turn.Token());
    rig.pump.Seconds(0.1);
    rig.turn.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FLOAT_EQ(rig.SliderModule().Value(), 0.1f);
}

TEST(StrikerController, HidingSlidesOutAndSwitchesEverythingOff) {
    StrikerRig rig;
    rig.StartTurn();
    Vec3 place = rig.StrikerPlace();
    EXPECT_TRUE(rig.Input().IsStrikerEnabled());
    EXPECT_TRUE(rig.slider->Slider()->Interactable());

    // The body normally sleeps until a shot. It is woken here so that the check after HideAsync
    // shows a real change.
    rig.View().SetupPhysicsForTurn({});  // a shot woke the body
    auto hide = rig.striker->HideAsync({});
    // The body and the input go off within the call itself, before any time passes, so nothing can
    // be aimed or hit during the slide. The view is switched off only once the slide is over.
    EXPECT_FALSE(rig.View().Physics()->GetObject().ActiveSelf());
    EXPECT_FALSE(rig.Input().IsStrikerEnabled());
    EXPECT_FALSE(rig.slider->Slider()->Interactable());
    rig.pump.Seconds(0.45);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_NEAR(rig.StrikerPlace().x, place.x + rig.showOffset.x, 1e-4f);
    EXPECT_NEAR(rig.StrikerPlace().y, place.y + rig.showOffset.y, 1e-4f);
    EXPECT_FALSE(rig.View().GetObject().ActiveSelf());
    EXPECT_EQ(rig.Face().GetColor().a, 0);
    EXPECT_EQ(rig.Emblem().GetColor().a, 0);
}

TEST(StrikerController, ReleaseWithSliderValueShootsFromThatPlaceWithoutTheEvent) {
    StrikerRig rig;
    rig.StartTurn();
    // The slider value places the striker first, and the pull then launches it. The last argument
    // decides whether the release event is raised; with false the frames reach only the caller.
    auto frames = rig.striker->ReleaseStriker(0.25f, {0, 2.25f}, false);
    ASSERT_TRUE(frames.has_value());
    ASSERT_FALSE(frames->frames.empty());
    const auto& first = frames->frames.front().pucks;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].id, "StrikerView");
    EXPECT_NEAR(first[0].x, rig.LineX(0.25f), 1e-4f) << "shot from the baseline place of the slider value";
    EXPECT_GT(first[0].y, -2.6f);
    EXPECT_TRUE(rig.released.empty()) << "the caller passes the frames on itself";

    // Here the event is asked for, but the pull is just under 0.6. The empty result and the silent
    // event show that the length is checked before anything is launched.
    EXPECT_FALSE(rig.striker->ReleaseStriker(0.5f, {0, 0.59f}, true).has_value()) << "too short a pull is no shot";
    EXPECT_TRUE(rig.released.empty());
}

// A glancing hit sets the striker spinning; the next turn's striker stands still on its baseline, and
// the next shot leaves it with the pull's velocity and no spin.
TEST(StrikerController, TheNextShotStartsFromRest) {
    StrikerRig rig;
    // The striker runs straight up from x 0 and the two touch at a distance of 0.6. A sideways
    // offset of 0.45 makes that an off-centre hit, which is what gives spin.
    rig.Piece("glanced", {0.45f, -1.2f});
    rig.StartTurn();
    ASSERT_TRUE(rig.striker->ReleaseStriker(0.5f, {0, 2.25f}, false).has_value());
    eng::Rigidbody2D& body = rig.View().Physics()->Rigidbody();
    // A guard for the setup: without spin after the first shot, the zero checks further down would
    // pass without proving anything.
    ASSERT_GT(std::abs(body.AngularVelocity()), 1.0f) << "the hit must leave the striker spinning";

    auto hide = rig.striker->HideAsync({});
    rig.pump.Seconds(0.5);
    ASSERT_TRUE(hide.IsCompletedSuccessfully());
    rig.StartTurn();
    EXPECT_EQ(body.AngularVelocity(), 0.0f) << "placed for the next turn";
    EXPECT_EQ(body.Velocity().SqrMagnitude(), 0.0f);

    // Spin given to the body after placement (a late contact) is gone once the shot starts.
    body.SetAngularVelocity(720);
    rig.View().SetupPhysicsForTurn({0, 3});
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
    EXPECT_NEAR(body.Velocity().y, 3.0f, 1e-5f);
}

// Builds a second striker on the far line at y 2.6 and takes it through a turn with tweens in
// place of pointer input. It shares the rig's recorder and bodies, so the shot also shows that the
// player's resting striker stays out of the simulation.
TEST(StrikerController, TheOpponentsStrikerIsDrivenByCode) {
    StrikerRig rig;
    carrom::StrikerBuilder builder(carrom::StrikerSceneConfig{}, rig.gameConfig, rig.strikerBody);
    auto& line = builder.BuildStrikerLine(nullptr, carrom::PlayerType::Opponent);
    auto& opponent = builder.BuildOpponentStriker(nullptr, rig.recorder);
    rig.recorder->AddPuck(opponent.StrikerView().SetupPhysics(rig.bodies));
    // Its body is added to the recorder first and then put to sleep, so it waits for the shot like
    // the player's.
    opponent.StrikerView().SetPhysicsEnabled(false);
    opponent.Construct(line, nullptr);
    opponent.Initialize();
    carrom::StrikerParameters levels;
    levels.Force = 1;
    opponent.SetData(levels);
    rig.Piece("middle", {0, 2.6f});

    eng::Forget(opponent.PlaceStrikerAsync({}));
    rig.pump.Seconds(0.5);
    EXPECT_NEAR(opponent.StrikerView().GetTransform().Position().x, Clear, 1e-4f);
    EXPECT_NEAR(opponent.StrikerView().GetTransform().Position().y, 2.6f, 1e-5f);
    opponent.OnStartTurn({});

    // The move and the aim run at the same time, each over 0.3 s. The check at 0.15 s must see a
    // pull between nothing and the full 2.
    opponent.PositionModule().SetPositionTween(0.8f, 0.3f, true);
    opponent.SetAimDirectionTween({0, -2}, 0.3f);
    rig.pump.Seconds(0.15);
    float pull = opponent.AimController().Direction().Magnitude();
    EXPECT_GT(pull, 0);
    EXPECT_LT(pull, 2);
    rig.pump.Seconds(0.2);
    EXPECT_NEAR(opponent.AimController().Direction().y, -2, 1e-5f);
    EXPECT_NEAR(opponent.StrikerView().GetTransform().Position().x, line.GetPosition(0.8f).x, 1e-5f);

    // The emblem turns a full circle every 10 s.
    float angle = opponent.StrikerView().PowerView()->GetTransform().EulerAngles().z;
    // A quarter of the 10 s makes 90 degrees; the tolerance of 1 allows for whole frames.
    rig.pump.Seconds(2.5);
    EXPECT_NEAR(opponent.StrikerView().PowerView()->GetTransform().EulerAngles().z - angle, 90, 1);

    int heard = 0;
    opponent.OnRelease.Subscribe([&](const carrom::PhysicsFramesData&) { ++heard; });
    auto frames = opponent.ReleaseStriker(0.8f, {0, -2}, false);
    ASSERT_TRUE(frames.has_value());
    EXPECT_EQ(heard, 0);
    bool opponentMoved = false, playerSeen = false;
    for (const auto& entry : frames->frames.front().pucks) {
        // Both strikers carry the id StrikerView, so the id cannot tell them apart. The side of
        // the board does: above 0 is the opponent's, which must have left 2.6 downwards, and
        // anything else would be the player's.
        if (entry.id != "StrikerView") continue;
        if (entry.y > 0)
            opponentMoved = entry.y < 2.6f;
        else
            playerSeen = true;
    }
    EXPECT_TRUE(opponentMoved) << "shot down the board";
    EXPECT_FALSE(playerSeen) << "the other side's striker takes no part";
}

}  // namespace

namespace {

// A skin the catalogue has no picture for must not blank the striker: it keeps the face it shows.
TEST(StrikerController, AMissingSkinPictureKeepsTheFaceItShows) {
    StrikerRig rig;
    auto face = eng::Sprite::Create(nullptr, {0, 0, 8, 8});
    auto emblem = eng::Sprite::Create(nullptr, {0, 0, 4, 4});
    rig.striker->SetSprite(face, emblem);
    rig.striker->SetSprite(nullptr, nullptr);
    EXPECT_EQ(rig.Face().GetSprite(), face);

    // It has the same size as the first face but is a separate sprite, so the comparison shows
    // which one is in use. A missing emblem must not stop a valid face from being applied: the two
    // pictures are handled separately.
    auto other = eng::Sprite::Create(nullptr, {0, 0, 8, 8});
    rig.striker->SetSprite(other, nullptr);
    EXPECT_EQ(rig.Face().GetSprite(), other);
}

}  // namespace
