/*
 * Sets a slider and a toggle through the shared Set helper and counts listener calls, to show that
 * its last argument decides whether listeners hear of the change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/extras/UISetExtensions.h"

namespace {

TEST(UISetExtensions, SetsControlsWithOrWithoutTheirListeners) {
    eng::Engine engine;
    auto& slider = eng::SceneObject::Create("slider").AddComponent<eng::Slider>();
    auto& toggle = eng::SceneObject::Create("toggle").AddComponent<eng::Toggle>();
    int sliderCalls = 0, toggleCalls = 0;
    slider.OnValueChanged().AddListener([&](float) { ++sliderCalls; });
    toggle.OnValueChanged().AddListener([&](bool) { ++toggleCalls; });

    carrom::UISetExtensions::Set(slider, 0.5f, false);
    carrom::UISetExtensions::Set(toggle, true, false);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(sliderCalls + toggleCalls, 0);

    // Both values differ from the silent ones, 0.5 to 0.75 and true to false, so there is a real
    // change to report, once per control.
    carrom::UISetExtensions::Set(slider, 0.75f, true);
    carrom::UISetExtensions::Set(toggle, false, true);
    EXPECT_EQ(sliderCalls, 1);
    EXPECT_EQ(toggleCalls, 1);
}

}  // namespace
