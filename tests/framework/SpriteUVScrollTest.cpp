/*
 * Checks that SpriteUVScroll moves the texture offset with time, passes it on to the renderer's
 * material and keeps it within one unit.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/animations/SpriteUVScroll.h"

namespace {

TEST(SpriteUVScroll, MovesATenthOfItsVelocityPerSecondAndWraps) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.05);
    auto& arrow = eng::SceneObject::Create("Arrow");
    auto& renderer = arrow.AddComponent<eng::SpriteRenderer>();
    auto& scroll = arrow.AddComponent<carrom::SpriteUVScroll>();

    // 100 frames of 0.05 seconds are 5 seconds, so an offset of 0.5 means 0.1 a second.
    pump.Frames(100);
    EXPECT_NEAR(scroll.Offset().x, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer.SharedMaterial()->UvOffset().x, 0.5f, 1e-4f);
    pump.Frames(100);
    const float x = scroll.Offset().x;
    // Rounding may leave the sum just short of 1 or just past it, so both sides of the wrap are
    // accepted.
    EXPECT_TRUE(x < 1e-3f || x > 1 - 1e-3f) << "wrapped back near 0, got " << x;

    scroll.SetVelocity(0, -2);
    const float y0 = scroll.Offset().y;
    pump.Frames(20);
    EXPECT_NEAR(scroll.Offset().y - y0, -0.2f, 1e-4f);
    // Five more seconds at -0.2 would bring the offset to about -1.2, which wraps to about -0.2.
    pump.Frames(100);
    EXPECT_GT(scroll.Offset().y, -1) << "a falling offset wraps too, keeping its sign";
    EXPECT_LE(scroll.Offset().y, 0);
}

}  // namespace
