/*
 * Checks that a SpriteSet changes its renderers as one, at once or through tweens. Alpha changes
 * must leave the other colour parts alone, and a renderer destroyed later must not disturb the
 * rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/animations/SpriteSet.h"

namespace {

TEST(SpriteSet, SetsAndTweensAllItsRenderersTogether) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.1);
    auto& a = eng::SceneObject::Create("A").AddComponent<eng::SpriteRenderer>();
    auto& b = eng::SceneObject::Create("B").AddComponent<eng::SpriteRenderer>();
    a.SetColor({1, 0, 0, 1});
    b.SetColor({0, 0.5f, 1, 1});
    carrom::SpriteSet set({&a, &b});

    set.SetAlpha(0);
    EXPECT_FLOAT_EQ(a.GetColor().a, 0);
    EXPECT_FLOAT_EQ(a.GetColor().r, 1) << "the colour stays";
    set.SetAlpha(1);
    EXPECT_EQ(b.GetColor(), (eng::Color{0, 0.5f, 1, 1}));

    auto fade = set.DOFade(0, 1);
    // Frames last 0.1 seconds: five reach the middle of the one-second fade, and six more pass its
    // end.
    pump.Frames(5);
    EXPECT_GT(a.GetColor().a, 0);
    EXPECT_FLOAT_EQ(a.GetColor().a, b.GetColor().a) << "the fades run side by side";
    pump.Frames(6);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(a.GetColor().a, 0);
    EXPECT_FLOAT_EQ(b.GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(fade.Duration(), 1);

    b.GetObject().Destroy();
    pump.Frame();
    set.DOColor({1, 1, 1, 1}, 0.5f);
    // Set while the tween runs, black is overwritten by the tween's next steps, so the colour
    // still ends white after 0.6 seconds.
    set.SetColor({0, 0, 0, 1});
    pump.Frames(6);
    EXPECT_EQ(a.GetColor(), (eng::Color{1, 1, 1, 1})) << "a destroyed renderer is left out";
}

}  // namespace
