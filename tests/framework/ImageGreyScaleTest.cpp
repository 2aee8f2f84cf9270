/*
 * Checks that the grey-scale and gradient effects change the material of one component while
 * others sharing that material keep their look. Effects are set at once or tweened, and the tests
 * step a frame pump by a fixed time to stop part-way and at the end of a tween. Results are read
 * both from the effect and from the material the component draws with.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/animations/ImageGreyScale.h"
#include "framework/animations/SpriteGradientMap.h"
#include "framework/animations/SpriteGreyScale.h"

namespace {

using eng::Material;

TEST(ImageGreyScale, GreysOneImageAndLeavesOthersOfTheSameMaterial) {
    eng::Engine engine;
    auto shared = Material::Create("Avatar");
    auto& left = eng::SceneObject::Create("Left");
    auto& right = eng::SceneObject::Create("Right");
    left.AddComponent<eng::Image>().SetMaterial(shared);
    right.AddComponent<eng::Image>().SetMaterial(shared);
    auto& grey = left.AddComponent<carrom::ImageGreyScale>();

    grey.SetGreyScale(true);
    EXPECT_FLOAT_EQ(left.GetComponent<eng::Image>()->SharedMaterial()->GreyScaleRatio(), 1);
    EXPECT_FLOAT_EQ(right.GetComponent<eng::Image>()->SharedMaterial()->GreyScaleRatio(), 0);
    EXPECT_FLOAT_EQ(shared->GreyScaleRatio(), 0) << "the asset itself is untouched";
    // The first effect has to give the image a material of its own; writing to the shared one
    // would grey the right image too.
    EXPECT_NE(left.GetComponent<eng::Image>()->SharedMaterial(), shared);
}

TEST(ImageGreyScale, TweensFromTheCurrentRatioOverItsDuration) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.05);
    auto& object = eng::SceneObject::Create("Avatar");
    object.SetActive(false);  // the setters work before the creation hook has run
    object.AddComponent<eng::Image>();
    auto& grey = object.AddComponent<carrom::ImageGreyScale>();
    grey.SetRatio(0.5f);

    // The tween starts from 0.5, not from 0. Four frames of 0.05 s are half of the default
    // duration, so the ratio must lie strictly between 0.5 and 1.
    grey.SetGreyScaleTween(true);
    pump.Frames(4);
    EXPECT_GT(grey.Ratio(), 0.5f);
    EXPECT_LT(grey.Ratio(), 1);
    pump.Frames(4);
    EXPECT_FLOAT_EQ(grey.Ratio(), 1) << "0.4 s by default";
    EXPECT_FLOAT_EQ(object.GetComponent<eng::Image>()->SharedMaterial()->GreyScaleRatio(), 1);

    // The second argument is the duration in seconds: 1 s takes 20 frames of 0.05 s, so ten frames
    // leave the ratio above zero.
    grey.SetRatioTween(0, 1);
    pump.Frames(10);
    EXPECT_GT(grey.Ratio(), 0);
    pump.Frames(10);
    EXPECT_FLOAT_EQ(grey.Ratio(), 0);
}

TEST(SpriteMaterialEffects, WorkOnTheRenderersOwnCopy) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.1);
    auto shared = Material::Create("Puck");
    auto& puck = eng::SceneObject::Create("Puck");
    auto& other = eng::SceneObject::Create("Other");
    puck.AddComponent<eng::SpriteRenderer>().SetMaterial(shared);
    other.AddComponent<eng::SpriteRenderer>().SetMaterial(shared);
    auto& grey = puck.AddComponent<carrom::SpriteGreyScale>();
    auto& gradient = puck.AddComponent<carrom::SpriteGradientMap>();

    // Two effects work on one renderer at the same time. The colours are set while the grey tween
    // runs, and neither may discard what the other wrote.
    grey.SetRatioTween(1, 0.5f);
    gradient.SetBotColor({0, 0, 0.5f, 1});
    gradient.SetTopColor({1, 1, 0, 1});
    // Six frames of 0.1 s run past the 0.5 s tween, so the ratio has settled at its target.
    pump.Frames(6);
    const auto& own = puck.GetComponent<eng::SpriteRenderer>()->SharedMaterial();
    EXPECT_FLOAT_EQ(own->GreyScaleRatio(), 1);
    EXPECT_TRUE(own->HasGradientMap());
    EXPECT_FLOAT_EQ(own->GradientTop().b, 0);
    EXPECT_FALSE(shared->HasGradientMap());
    EXPECT_FLOAT_EQ(other.GetComponent<eng::SpriteRenderer>()->SharedMaterial()->GreyScaleRatio(), 0);
}

}  // namespace
