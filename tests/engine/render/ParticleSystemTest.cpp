/*
 * Checks particles by the pixels they leave on screen and by how many are reported after a known
 * stretch of time. Each test builds the engine, then the pump that steps it, then the scene
 * objects. The first test reads pixels and so asks for the headless renderer; the other two look
 * at counts and state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderProbe.h"

namespace {

TEST(ParticleSystem, HandedParticlesAreDrawnWhereTheyWereSetAndStay) {
    eng::Engine engine(eng::test::Headless());
    eng::FramePump pump(engine);
    eng::SceneObject::Create("camera").AddComponent<eng::Camera>().SetOrthographicSize(4.8f);
    auto& dots = eng::SceneObject::Create("dots").AddComponent<eng::ParticleSystem>();
    std::vector<eng::Particle> particles(3);
    for (int i = 0; i < 3; ++i) {
        // World x of -1, 0 and 1 falls on screen x 170, 270 and 370, at 100 pixels a unit. A size
        // of 0.3 is 30 pixels, so the first gap runs from 185 to 255 and x 220 shows background.
        particles[size_t(i)].position = {float(i) - 1, 0, 0};
        particles[size_t(i)].size = 0.3f;
        particles[size_t(i)].color = {0, 1, 0, 1};
    }
    particles[2].color = {1, 0, 0, 1};
    dots.SetParticles(particles);
    pump.Frames(30);
    EXPECT_EQ(dots.ParticleCount(), 3u) << "particles set by code live until replaced";
    EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 170, 480), {0, 1, 0, 1}));
    EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 370, 480), {1, 0, 0, 1}));
    EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 220, 480), {0.1f, 0.1f, 0.12f, 1})) << "between the dots";
    dots.GetTransform().SetPosition({0, 1, 0});
    pump.Frame();
    EXPECT_TRUE(eng::test::Near(eng::test::PixelAt(engine, 370, 380), {1, 0, 0, 1}))
        << "local space moves with the object";
}

TEST(ParticleSystem, OneShotBurstFliesFadesAndDestroysItsObject) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.05);
    auto& object = eng::SceneObject::Create("coins");
    auto& burst = object.AddComponent<eng::ParticleSystem>();
    burst.Settings().burstCount = 12;
    burst.Settings().duration = 0.1f;
    burst.Settings().startLifetime = 0.5f;
    burst.Settings().startSpeedMin = burst.Settings().startSpeedMax = 2;
    burst.Settings().gravity = {0, -10};
    burst.SetStopAction(eng::ParticleStopAction::Destroy);
    // Asked at the end because `object` and `burst` dangle once the object is destroyed.
    eng::Ref<eng::SceneObject> handle(&object);
    burst.Play();
    EXPECT_EQ(burst.ParticleCount(), 12u);
    // Four frames of 0.05 make 0.2 s: past the 0.1 s duration, short of the 0.5 s lifetime. Ten
    // more reach 0.7 s.
    pump.Frames(4);
    for (auto& p : burst.Particles()) EXPECT_GT(p.position.Magnitude(), 0.2f) << "flown out";
    EXPECT_TRUE(burst.IsAlive());
    pump.Frames(10);
    EXPECT_FALSE(handle.IsAlive()) << "gone once the last particle died";
}

TEST(ParticleSystem, LoopingEmitterKeepsEmittingAtItsRate) {
    eng::Engine engine;
    eng::FramePump pump(engine, 0.1);
    auto& stream = eng::SceneObject::Create("stream").AddComponent<eng::ParticleSystem>();
    stream.Settings().rate = 20;
    stream.Settings().looping = true;
    stream.Settings().startLifetime = 0.5f;
    stream.Play();
    pump.Frames(30);
    EXPECT_TRUE(stream.IsPlaying());
    // A frame of 0.1 s owes two particles, hence the tolerance.
    EXPECT_NEAR(double(stream.ParticleCount()), 10, 2) << "half a second of particles at 20 a second";
    stream.Stop();
    // One second is twice the lifetime, so even the newest particle has died.
    pump.Frames(10);
    EXPECT_EQ(stream.ParticleCount(), 0u);
}

}  // namespace
