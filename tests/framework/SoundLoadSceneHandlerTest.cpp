/*
 * Checks what a scene change does to sound: the old scene's sounds end, and the new scene's music,
 * if it has some, plays at full volume. A scene load goes through LoadSceneController, which the
 * SoundLoadSceneHandler was built on, while SceneMusic in the loaded scene starts its own track.
 * The delicate point is timing, as the new music can start before the fade of the old sounds is
 * over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "framework/scene/LoadSceneController.h"
#include "framework/sound/SceneMusic.h"
#include "framework/sound/SoundLoadSceneHandler.h"
#include "tests/framework/SoundRig.h"

namespace {

using soundtest::Model;
using soundtest::SoundRig;

// Starts the routine within the call itself and hands its task back, so the loader needs no scene
// object to run on.
struct InlineRoutineRunner final : carrom::IRoutineRunner {
    eng::Task<> StartRoutine(carrom::Routine routine) override { return routine({}); }
};

// Two scenes, each with its music; the menu also hums an effect. Loads go through the game's scene
// loader, with the sound handler listening.
struct TwoScenes : SoundRig {
    // Thirty seconds outlast the tests, so music that falls silent was stopped and did not run
    // out.
    std::shared_ptr<carrom::AudioModel> menuMusic = Model("menu", "Music", 30);
    std::shared_ptr<carrom::AudioModel> gameMusic = Model("game", "Music", 30);
    std::shared_ptr<carrom::AudioModel> hum = Model("hum", "Effects", 1, 1, true);
    std::shared_ptr<carrom::LoadSceneController> loader =
        std::make_shared<carrom::LoadSceneController>(std::make_shared<InlineRoutineRunner>());
    // Must stay below loader, since members are initialised in order of declaration and the
    // handler takes the loader.
    carrom::SoundLoadSceneHandler handler{loader};

    TwoScenes() {
        engine.Scenes().Register("Menu", [this](eng::Scene& scene) {
            scene.CreateObject("Music").AddComponent<carrom::SceneMusic>().SetMusic(menuMusic);
        });
        engine.Scenes().Register("Game", [this](eng::Scene& scene) {
            scene.CreateObject("Music").AddComponent<carrom::SceneMusic>().SetMusic(gameMusic);
        });
    }
};

TEST(SoundLoadSceneHandler, AQuickSceneLoadKeepsTheNewScenesMusic) {
    TwoScenes world;
    world.engine.Scenes().LoadSceneImmediate("Menu");
    carrom::SoundManager::Play(*world.hum, 1);
    world.pump.Seconds(1);
    ASSERT_EQ(world.musicSource->Clip(), world.menuMusic->Clip());

    auto load = world.loader->LoadAsync("Game", eng::LoadSceneMode::Single);
    world.pump.Until([&] { return world.engine.Scenes().ActiveScene().Name() == "Game"; });
    // One second was played before the load, so the new scene was active less than 0.1 seconds
    // after the load began.
    EXPECT_LT(world.engine.Time().time, 1.1) << "the load is quicker than the fade";
    world.pump.Seconds(1);

    // The hum loops, so only a stop can have ended it.
    EXPECT_EQ(world.PoolPlaying(*world.hum), 0) << "the old scene's sounds are stopped";
    EXPECT_TRUE(world.musicSource->IsPlaying());
    EXPECT_EQ(world.musicSource->Clip(), world.gameMusic->Clip());
    // Full source volume and 0 dB on the main channel show that the fade left neither of them
    // turned down for the new track.
    EXPECT_FLOAT_EQ(world.musicSource->Volume(), 1);
    EXPECT_FLOAT_EQ(world.Decibels("VolumeMainChannel"), 0);
}

TEST(SoundLoadSceneHandler, ASceneWithoutMusicEndsInSilence) {
    TwoScenes world;
    world.engine.Scenes().Register("Quiet", [](eng::Scene& scene) { scene.CreateObject("Nothing"); });
    world.engine.Scenes().LoadSceneImmediate("Menu");
    world.pump.Seconds(1);

    auto load = world.loader->LoadAsync("Quiet", eng::LoadSceneMode::Single);
    world.pump.Seconds(0.5);
    // With no new music to take over, the menu track must be gone, and the channel must be back at
    // 0 dB for whatever plays next.
    EXPECT_FALSE(world.musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(world.Decibels("VolumeMainChannel"), 0);
}

}  // namespace
