/*
 * Starts the game over one data folder with the sound setting stored on, then again with it off,
 * loads the boot scene and follows its jingle through the mixer. The setting is written by a run
 * that has ended before the tested one begins, and the project is installed and run before the
 * scene is registered and loaded. Playing channels are then counted before the first frame, after
 * it and past the clip's end, while the loudest volume tells a muted jingle from an audible one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/ui/Text.h"
#include "foundation/game/BootScene.h"
#include "foundation/game/BootSceneRoot.h"
#include "foundation/root/GameProject.h"
#include "foundation/save/local/FileIOHelper.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom {
namespace {

namespace fs = std::filesystem;
using testing::DataFolderTest;
using testing::GameRun;

const fs::path ConfigFolder = fs::path(CARROM_SOURCE_DIR) / "assets" / "config";

// Looks at root objects only and returns the first of that name, or null. The scene keeps
// ownership, so the pointer must not outlive it.
eng::SceneObject* FindRoot(const eng::Scene& scene, const std::string& name) {
    for (const auto& object : scene.RootObjects())
        if (object->Name() == name) return object.get();
    return nullptr;
}

// The loudest channel's volume as the mixer last set it; -1 when nothing plays.
int LoudestChannel(const eng::AudioMixer& mixer) {
    // Starting below zero keeps a muted channel's 0 apart from no channel at all.
    int loudest = -1;
    for (int channel = 0; channel < mixer.ChannelCount(); ++channel)
        loudest = std::max(loudest, mixer.ChannelVolume(channel));
    return loudest;
}

class BootSceneTest : public DataFolderTest {};

// The player's sound switch, as the settings save keeps it, decides whether the jingle is heard.
TEST_F(BootSceneTest, TheFirstSceneShowsTheNameAndPlaysTheJingleOnceThroughTheProjectsMixer) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        {
            // The inner scope ends this run first, so the tested run can learn the setting only
            // from the stored file.
            GameRun earlier(_dir);
            FileIOHelper::Save("SettingsData", soundOn ? std::string_view(R"({"sound":{"value":true}})")
                                                       : std::string_view(R"({"sound":{"value":false}})"));
        }
        GameRun run(_dir);
        eng::FramePump pump(run.engine);
        GameProject::Install(run.engine, ConfigFolder);
        run.engine.Service<eng::ProjectContext>().Run();
        BootScene::Register(run.engine);
        run.engine.Scenes().LoadSceneImmediate(BootScene::Name);

        eng::Scene& scene = run.engine.Scenes().ActiveScene();
        eng::SceneObject* canvas = FindRoot(scene, "Canvas");
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(canvas->FindChild("Title"), nullptr);
        EXPECT_EQ(canvas->FindChild("Title")->GetComponent<eng::Text>()->GetText(), "Carrom");
        auto* root = FindRoot(scene, "SceneRoot")->GetComponent<BootSceneRoot>();
        ASSERT_TRUE(root->Jingle()) << "sounds/win.wav is missing: build the carrom_assets target";
        // Taken from the loaded clip, so the wait below follows the sound if it is replaced.
        float length = root->Jingle()->Clip()->Length();
        EXPECT_GT(length, 1.0f);

        auto& mixer = run.engine.Service<eng::AudioMixer>();
        EXPECT_EQ(mixer.PlayingChannelCount(), 0) << "nothing plays before the scene starts";
        pump.Frame();
        EXPECT_EQ(mixer.PlayingChannelCount(), 1);
        // One channel plays in both cases; only its volume depends on the setting.
        if (soundOn)
            EXPECT_GT(LoudestChannel(mixer), 0);
        else
            EXPECT_EQ(LoudestChannel(mixer), 0) << "muted, not stopped";

        // The extra tenth of a second carries the frames past the clip's last sample.
        pump.Seconds(length + 0.1);
        EXPECT_EQ(mixer.PlayingChannelCount(), 0) << "played once, to its end";
    }
}

}  // namespace
}  // namespace carrom
