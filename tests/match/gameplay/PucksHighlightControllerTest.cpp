/*
 * Checks the glow that runs over one side's pieces from left to right and repeats until it is
 * killed. The controller takes its pieces from the fake table and its glows from a template that
 * the fixture supplies, and each fake glow notes its id and the game time when its tween starts.
 * The tests pump short frames and compare those times with the expected rhythm.
 */
#include "match/gameplay/PucksHighlightController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "match/gameplay/IHighlightSprite.h"
#include "tests/match/gameplay/GameplayFakes.h"

namespace carrom::testing {
namespace {

struct Glow {
    int highlight;
    double time;
};

class FakeHighlight final : public IHighlightSprite {
public:
    FakeHighlight(int id, std::vector<Glow>& glows) : _id(id), _glows(glows) {}

    eng::Vec3 position;
    int prepared = 0;
    int killed = 0;

    void Prepare() override { ++prepared; }
    void SetPosition(eng::Vec3 value) override { position = value; }
    // The entry is written when playback reaches the callback, not when the sequence is built. The
    // interval then gives each glow a length of 0.1 seconds, which counts towards the length of a
    // round.
    eng::Sequence HighlightTween() override {
        auto sequence = eng::Tweens::CreateSequence();
        sequence.AppendCallback([this] { _glows.push_back({_id, eng::Time::GameTime()}); });
        sequence.AppendInterval(0.1f);
        return sequence;
    }
    void Kill() override { ++killed; }

private:
    int _id;
    std::vector<Glow>& _glows;
};

class HighlightTest : public ::testing::Test {
protected:
    HighlightTest() {
        auto& object = eng::SceneObject::Create("Highlight");
        // The object is inactive while the controller gets its table and template, and is switched
        // on only once both are set.
        object.SetActive(false);
        controller = &object.AddComponent<PucksHighlightController>();
        controller->SetTableController(table);
        controller->SetHighlightTemplate([this](eng::SceneObject&) {
            // Ids follow the order of creation, so id 0 is also highlights[0]. The fixture keeps
            // its own pointer to look at the glow later.
            auto highlight = std::make_shared<FakeHighlight>(static_cast<int>(highlights.size()), glows);
            highlights.push_back(highlight);
            return highlight;
        });
        object.SetActive(true);
    }

    eng::Engine engine;
    // Frames of 0.01 seconds keep the measured times within the tolerance of 0.015.
    eng::FramePump pump{engine, 0.01};
    std::shared_ptr<FakeTable> table = std::make_shared<FakeTable>();
    std::vector<std::shared_ptr<FakeHighlight>> highlights;
    std::vector<Glow> glows;
    PucksHighlightController* controller = nullptr;
};

TEST_F(HighlightTest, TheGlowSweepsFromLeftToRightEveryRound) {
    ASSERT_EQ(highlights.size(), 10u);
    EXPECT_EQ(highlights[0]->prepared, 1);
    // Added out of order, so matching positions prove a sort by x. The black piece lies furthest
    // left and would take the first glow if the colour were ignored.
    table->Add(PuckType::White, "right", 2);
    table->Add(PuckType::White, "left", -1);
    table->Add(PuckType::White, "middle", 0.5f);
    table->Add(PuckType::Black, "other", -5);

    controller->StartHighlight(PuckType::White);
    EXPECT_FLOAT_EQ(highlights[0]->position.x, -1);
    EXPECT_FLOAT_EQ(highlights[1]->position.x, 0.5f);
    EXPECT_FLOAT_EQ(highlights[2]->position.x, 2);
    pump.Seconds(0.5);
    ASSERT_EQ(glows.size(), 3u);
    double start = glows[0].time;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(glows[i].highlight, i);
        EXPECT_NEAR(glows[i].time - start, 0.1 * i, 0.015) << i;
    }

    // A round lasts the sweep, the last glow and the cycle delay.
    pump.Seconds(3.0);
    // A round takes 3.3 seconds and 3.5 have been pumped, so the second round has begun and may
    // already have more than one glow.
    ASSERT_GE(glows.size(), 4u);
    EXPECT_EQ(glows[3].highlight, 0);
    EXPECT_NEAR(glows[3].time - start, 0.2 + 0.1 + 3.0, 0.015);
}

TEST_F(HighlightTest, KillStopsTheSweepAndHidesEveryGlow) {
    for (int i = 0; i < 12; ++i) table->Add(PuckType::Black, "b" + std::to_string(i), static_cast<float>(i));
    controller->StartHighlight(PuckType::Black);
    pump.Seconds(0.5);
    // Only as many pieces glow as there are glows.
    EXPECT_EQ(glows.size(), 10u);
    controller->Kill();
    EXPECT_FALSE(controller->IsRunning());
    // Longer than the 3 second delay between rounds, so a round that had survived the kill would
    // show up as new entries.
    pump.Seconds(4);
    EXPECT_EQ(glows.size(), 10u);
    for (const auto& highlight : highlights) EXPECT_EQ(highlight->killed, 1);

    // The table holds no queen, and with nothing to light up the sweep must not start.
    controller->StartHighlight(PuckType::Queen);
    EXPECT_FALSE(controller->IsRunning());
}

}  // namespace
}  // namespace carrom::testing
