/*
 * Follows a pull from its length to the shot and to what the player sees of it: the config turns
 * the pull into a force share, the aim controller turns that into a launch velocity, and the
 * arrow, circle and dot line draw it. Pulls count from 0.6 to 2.25 units and map evenly onto 0.2
 * to 1 of the full speed of 18. The tests advance time through the rig's pump, which lets them
 * look at a glide halfway or after it has settled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "framework/animations/SpriteUVScroll.h"
#include "match/striker/ArrowRenderer.h"
#include "match/striker/CircleRenderer.h"
#include "match/striker/ParticleDotRenderer.h"
#include "tests/match/striker/StrikerTestKit.h"

namespace {

using namespace striker_test;
using carrom::StrikerGameConfig;

TEST(StrikerGameConfig, PullMapsOntoForceAndBack) {
    StrikerGameConfig config;
    // The middle pull of 1.425 lies halfway between 0.6 and 2.25, so it gives 0.2 + 0.5 x 0.8 =
    // 0.6. Pulls outside the range are held at its ends: 5 gives 1, and 0.1 still gives 0.2 rather
    // than 0. The mapping alone therefore does not reject a short pull.
    struct Case {
        float pull, force;
    } toForce[] = {{0.6f, 0.2f}, {1.425f, 0.6f}, {2.25f, 1}, {5, 1}, {0.1f, 0.2f}};
    for (auto [pull, force] : toForce) EXPECT_NEAR(config.GetForceMultiplier(pull), force, 1e-6f) << "pull " << pull;
    // The inverse clamps the same way, so a force of 0 comes back as the shortest valid pull, 0.6,
    // and not as no pull.
    struct Back {
        float force, pull;
    } toPull[] = {{0.2f, 0.6f}, {0.6f, 1.425f}, {1, 2.25f}, {0, 0.6f}, {3, 2.25f}};
    for (auto [force, pull] : toPull) EXPECT_NEAR(config.GetMagnitude(force), pull, 1e-6f) << "force " << force;

    // The minimum itself counts as enough.
    EXPECT_TRUE(config.IsEnoughForce(0.6f));
    EXPECT_FALSE(config.IsEnoughForce(0.5999f));
    // Only the long end is limited here: a length of 0.5 is below the minimum and still passes
    // unchanged. {3, 4} has length 5, so it is scaled by 2.25 / 5 = 0.45, which keeps its
    // direction.
    EXPECT_EQ(config.ClampDirection({0.3f, 0.4f, 0}), (Vec3{0.3f, 0.4f, 0}));
    Vec3 clamped = config.ClampDirection({3, 4, 0});
    EXPECT_NEAR(clamped.x, 1.35f, 1e-6f);
    EXPECT_NEAR(clamped.y, 1.8f, 1e-6f);
    EXPECT_FLOAT_EQ(config.GetAdditionalForce(1), 0);
    EXPECT_FLOAT_EQ(config.GetAdditionalForce(3), 0.4f);
    EXPECT_FLOAT_EQ(config.GetAimDistance(3), 0.2f);
    EXPECT_EQ(config.TurnTime(), 15);
}

// The speed is the force share times 18 plus the level's bonus. The bonus comes after the clamp,
// so a full pull at level 3 reaches 18 + 0.4 = 18.4; with the level switched off it stays at 18.
// Below the minimum the bonus is not added either, and the result is zero.
TEST(AimController, LaunchVelocityFollowsThePullAndTheForceLevel) {
    StrikerRig rig;
    struct Case {
        float pull;
        int forceLevel;
        bool useForceLevel;
        float speed;
    } cases[] = {
        {0.6f, 1, true, 3.6f},   {1.425f, 1, true, 10.8f}, {2.25f, 1, true, 18},  {4, 1, true, 18},
        {2.25f, 3, true, 18.4f}, {2.25f, 3, false, 18},    {0.5999f, 1, true, 0}, {0.6f, 2, true, 3.8f},
    };
    const Vec2 unit{0.6f, 0.8f};
    for (const auto& c : cases) {
        rig.Aim().SetDirection(unit * c.pull, false);
        Vec2 velocity = rig.Aim().GetTotalForce(c.forceLevel, c.useForceLevel);
        EXPECT_NEAR(velocity.Magnitude(), c.speed, 1e-4f) << "pull " << c.pull << " level " << c.forceLevel;
        // A cancelled pull has zero velocity, and dividing by its length would give no direction
        // to compare.
        if (c.speed > 0) {
            EXPECT_NEAR(velocity.x / velocity.Magnitude(), unit.x, 1e-5f);
            EXPECT_NEAR(velocity.y / velocity.Magnitude(), unit.y, 1e-5f);
        }
    }
}

// The second argument of SetDirection asks for a glide. It takes effect only when an aim is
// already showing; the first aim, or the first after a cancel, is shown at its full length
// straight away.
TEST(AimController, PullUnderTheMinimumCancelsTheAimAndAFreshAimShowsAtOnce) {
    StrikerRig rig;
    auto& arrow = *rig.Aim().AimRenderers().front();
    rig.Aim().SetDirection({0, 1}, true);
    EXPECT_TRUE(arrow.GetObject().ActiveSelf());
    EXPECT_EQ(rig.Aim().LerpMagnitude(), 1) << "the first aim shows at once";

    rig.Aim().SetDirection({0, 2}, true);
    EXPECT_EQ(rig.Aim().LerpMagnitude(), 1) << "later changes glide";
    // The glide takes more than 0.05 s and is over by 0.15 s, so the two waits catch it once on
    // the way and once settled.
    rig.pump.Seconds(0.05);
    EXPECT_GT(rig.Aim().LerpMagnitude(), 1);
    EXPECT_LT(rig.Aim().LerpMagnitude(), 2);
    rig.pump.Seconds(0.1);
    EXPECT_FLOAT_EQ(rig.Aim().LerpMagnitude(), 2);

    // 0.59 is just short of 0.6. The stored direction is reset to zero instead of keeping the
    // short pull, and the guides are hidden with it.
    rig.Aim().SetDirection({0, 0.59f}, true);
    EXPECT_EQ(rig.Aim().Direction(), (Vec2{0, 0}));
    EXPECT_FALSE(rig.Aim().IsEnoughForce());
    for (const auto& guide : rig.Aim().AimRenderers()) EXPECT_FALSE(guide->GetObject().ActiveSelf());

    rig.Aim().SetDirection({1.5f, 0}, true);
    EXPECT_FLOAT_EQ(rig.Aim().LerpMagnitude(), 1.5f) << "no glide from the cancelled aim";
    EXPECT_EQ(rig.Aim().LerpDirection(), (Vec2{1.5f, 0}));
    // Waiting longer than a glide lasts shows that no tween is left to pull the value away again.
    rig.pump.Seconds(0.2);
    EXPECT_FLOAT_EQ(rig.Aim().LerpMagnitude(), 1.5f);
}

TEST(AimGuides, ShowThePullAlongTheAim) {
    StrikerRig rig;
    rig.StartTurn();
    auto& guides = rig.Aim().AimRenderers();
    // The order of the guides matters: the arrow is first and the circle second. A changed order
    // makes these reference casts throw.
    auto& arrow = dynamic_cast<carrom::ArrowRenderer&>(*guides[0]);
    auto& circle = dynamic_cast<carrom::CircleRenderer&>(*guides[1]);
    auto& arrowSprite = *arrow.GetObject().GetComponent<eng::SpriteRenderer>();
    auto& circleSprite = *circle.GetObject().GetComponent<eng::SpriteRenderer>();
    // Read before aiming, so that the stretched arrow can be compared with its resting thickness.
    float thickness = arrowSprite.Size().y;

    // Pulled down and to the left: the shot goes up and to the right.
    rig.Aim().SetDirection({0.9f, 1.2f}, false);  // a pull of 1.5
    // (1.5 - 0.6) / 1.65 x 0.8 + 0.2 gives about 0.636. The colour and the scroll speed below both
    // depend on it.
    float multiplier = rig.gameConfig->GetForceMultiplier(1.5f);
    EXPECT_NEAR(arrowSprite.Size().x, 1.5f, 1e-5f) << "arrow length is the pull";
    EXPECT_EQ(arrowSprite.Size().y, thickness) << "its thickness is kept";
    EXPECT_NEAR(circleSprite.Size().x, 3.0f, 1e-5f) << "the circle's radius is the pull";
    EXPECT_NEAR(circleSprite.Size().y, 3.0f, 1e-5f);
    for (const auto& guide : guides)
        EXPECT_NEAR(guide->GetTransform().EulerAngles().z, std::atan2(1.2f, 0.9f) * eng::Rad2Deg, 1e-3f);

    carrom::StrikerSceneConfig scene;
    eng::Color top = arrowSprite.SharedMaterial()->GradientTop();
    eng::Color expected = eng::Color::Lerp(scene.arrowMinColor, scene.arrowMaxColor, multiplier);
    EXPECT_NEAR(top.g, expected.g, 1e-5f);
    EXPECT_NEAR(top.b, expected.b, 1e-5f);

    // The arrow's texture runs at multiplier x 20, a tenth of that per second.
    auto& scroll = *arrow.GetObject().GetComponent<carrom::SpriteUVScroll>();
    // The offset is compared with its value at this moment, since the scroll may already have run.
    // Six frames of 0.05 s make 0.3 s, so it should advance by about 0.636 x 2 x 0.3 = 0.382.
    float before = scroll.Offset().y;
    rig.pump.Frames(6, 0.05);
    EXPECT_NEAR(scroll.Offset().y - before, multiplier * 20 / 10 * 0.3f, 1e-3f);

    rig.Aim().SetDirection({-10, 0}, false);
    EXPECT_NEAR(arrowSprite.Size().x, 2.25f, 1e-5f) << "clamped at the longest pull";
    // 180 and -180 degrees are the same heading, so only the size of the angle is checked.
    EXPECT_NEAR(std::fabs(guides[0]->GetTransform().EulerAngles().z), 180, 1e-3f);
}

TEST(ParticleDotRenderer, BackDotsShowThePullAndFrontDotsThePathThinningAtItsEnd) {
    StrikerRig rig;
    auto& dots = eng::SceneObject::Create("Dots")
                     .AddComponent<eng::ParticleSystem>()
                     .GetObject()
                     .AddComponent<carrom::ParticleDotRenderer>();
    dots.SetConfig(rig.gameConfig);
    dots.SetBackParticles({{0.5f, 1.2f, 0.3f, 1}});
    dots.SetFrontParticles({{1, 1, 1, 0.25f}});
    dots.SetParticlesCount(70);
    dots.Initialize();
    auto& system = *dots.GetObject().GetComponent<eng::ParticleSystem>();
    ASSERT_EQ(system.ParticleCount(), 70u);

    const auto& particles = dots.Particles();
    // The dots stand 0.1 apart from -2.25, the longest pull behind the striker, so dot i is at
    // -2.25 + 0.1 x i and dot 69 at 4.65. The indices in the table below follow from this.
    EXPECT_FLOAT_EQ(particles[0].position.x, -2.25f);
    EXPECT_NEAR(particles[69].position.x, 4.65f, 1e-5f);
    EXPECT_FLOAT_EQ(particles[0].size, 0.2f);
    // Colours are kept as bytes, each channel clamped to 0..1 and rounded half to even (0.5 x 255 = 127.5
    // becomes 128, 0.3 x 255 = 76.5 becomes 76).
    EXPECT_EQ(particles[0].color, (eng::Color{128 / 255.0f, 1, 76 / 255.0f, 1}));
    EXPECT_EQ(particles[69].color, (eng::Color{1, 1, 1, 64 / 255.0f}));

    dots.SetAimLevel(3);  // the line ahead is 0.2 longer
    dots.SetMagnitude(1.0f, 0);
    // The line ahead ends at 2 + 1 + 0.2 = 3.2 and thins to 40 % over its last 0.5.
    struct Case {
        int index;
        float size;
    } cases[] = {
        {12, 0},                                          // x -1.05: behind the striker, beyond the pull
        {13, 0.2f},                                       // x -0.95: within the pull
        {22, 0.2f},                                       // x -0.05
        {23, 0.2f},                                       // x 0.05: the first dot ahead
        {49, 0.2f},                                       // x 2.65: before the thinning
        {51, 0.2f * (1 - 0.6f * (2.85f - 2.7f) / 0.5f)},  // x 2.85
        {54, 0.2f * (1 - 0.6f * (3.15f - 2.7f) / 0.5f)},  // x 3.15
        {55, 0},                                          // x 3.25: beyond the line
    };
    for (auto [index, size] : cases)
        EXPECT_NEAR(system.Particles()[index].size, size, 1e-4f)
            << "dot " << index << " at x " << particles[index].position.x;
}

}  // namespace
