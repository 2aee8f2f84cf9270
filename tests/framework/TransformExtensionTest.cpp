/*
 * Checks the transform and scene object helpers against live engine objects, each test building
 * its own engine before it creates anything. The transform tests change one object step by step,
 * so each expectation also depends on what the earlier calls left behind. Child removal needs a
 * pumped frame to take effect, and the component lookup runs inside a registered and loaded scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/extras/SceneObjectExtensions.h"
#include "framework/extras/TransformExtension.h"

namespace {

using carrom::TransformExtension;
// NaN marks a component to leave alone, which keeps every real number usable as a value, zero
// included.
constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

TEST(TransformExtension, NaNKeepsAComponentEverythingElseIsSet) {
    eng::Engine engine;
    auto& parent = eng::SceneObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    auto& object = eng::SceneObject::Create("piece", &parent);
    auto& t = object.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    TransformExtension::SetLocalPosition(t, kKeep, 7, kKeep);
    EXPECT_EQ(t.LocalPosition(), eng::Vec3(1, 7, 3));
    // World x 0 minus the parent's 10 gives local x -10, while y 7 and z 3 stay from the call
    // before.
    TransformExtension::SetPosition(t, 0, kKeep, kKeep);
    EXPECT_EQ(t.LocalPosition(), eng::Vec3(-10, 7, 3)) << "world x 0 under a parent at x 10";
    TransformExtension::SetEulerAngles(t, kKeep, kKeep, 45);
    EXPECT_FLOAT_EQ(t.EulerAngles().z, 45);
    TransformExtension::SetScale(t, 2, kKeep, kKeep);
    EXPECT_EQ(t.LocalScale(), eng::Vec3(2, 1, 1));
    TransformExtension::SetScale(t, 3);
    EXPECT_EQ(t.LocalScale(), eng::Vec3(3, 3, 3));
    // Position, rotation and scale all differ from their defaults by now, so the reset has to
    // restore each of them.
    TransformExtension::LocalReset(t);
    EXPECT_EQ(t.LocalPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(t.LocalScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(t.LocalEulerAngles(), eng::Vec3(0, 0, 0));
}

TEST(TransformExtension, ChildrenAreListedInOrderAndDestroyedAtTheEndOfTheFrame) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    auto& list = eng::SceneObject::Create("list");
    TransformExtension::DestroyAllChildren(list.GetTransform());  // none: nothing happens
    auto& a = eng::SceneObject::Create("a", &list);
    auto& b = eng::SceneObject::Create("b", &list);
    auto children = TransformExtension::GetChildren(list.GetTransform());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], &a.GetTransform());
    EXPECT_EQ(children[1], &b.GetTransform());

    TransformExtension::DestroyAllChildren(list.GetTransform());
    EXPECT_EQ(list.ChildCount(), 2u) << "still there in this frame";
    // Added after the destroy request but before the frame ends, so it must survive: only the
    // children present at the call are removed.
    eng::SceneObject::Create("c", &list);
    pump.Frame();
    ASSERT_EQ(list.ChildCount(), 1u);
    EXPECT_EQ(list.GetChild(0).Name(), "c");
}

struct Marker final : eng::Component {};

TEST(SceneObjectExtensions, GetOrAddAddsOnlyWhenMissing) {
    eng::Engine engine;
    engine.Scenes().Register("Main", [](eng::Scene&) {});
    engine.Scenes().LoadSceneImmediate("Main");
    auto& object = eng::SceneObject::Create("holder");
    auto& first = carrom::SceneObjectExtensions::GetOrAddComponent<Marker>(object);
    // Passing the component instead of its object must find the same Marker and not add a second
    // one.
    EXPECT_EQ(&carrom::SceneObjectExtensions::GetOrAddComponent<Marker>(first), &first);
    EXPECT_FALSE(carrom::SceneObjectExtensions::IsTemplateAsset(object)) << "a live object of a loaded scene";
}

}  // namespace
