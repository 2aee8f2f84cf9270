/*
 * Checks the sound system from the static SoundManager calls down to audio sources and mixer
 * levels. SoundManager passes a call to the controller, which picks a channel by the model's
 * group: pooled sources for effects, one source for music, one-shots for the interface. Stopping
 * is gradual and needs frames to pass, so tests pump the engine between a call and its checks. The
 * later tests cover the components that drive SoundManager from settings, scene objects and
 * clicks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/PointerRouter.h"
#include "engine/log/LogCapture.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "framework/sound/AudioButton.h"
#include "framework/sound/AudioTrigger.h"
#include "framework/sound/ISoundSettings.h"
#include "framework/sound/SceneMusic.h"
#include "framework/sound/SoundSettingsFollower.h"
#include "framework/sound/VolumeInfo.h"
#include "tests/framework/SoundRig.h"

namespace {

using carrom::SoundManager;
using carrom::VolumeInfo;
using soundtest::Model;
using soundtest::SoundRig;

// Volume 0 to 1 maps to 80 * volume - 80 decibels, so 0.5 gives -40. Volumes outside that range
// are clamped first: -0.5 gives -80 and 2 gives 0.
TEST(VolumeInfo, MapsVolumeLinearlyOntoEightyDecibels) {
    struct Case {
        float volume, decibels;
    } toDb[] = {{-0.5f, -80}, {0, -80}, {0.5f, -40}, {1, 0}, {2, 0}};
    for (auto [volume, decibels] : toDb) EXPECT_FLOAT_EQ(VolumeInfo::ConvertVolumeTodB(volume), decibels) << volume;
    // The way back is 1 + decibels / 80 and has no upper clamp at 1: 8 dB gives 1.1.
    struct Back {
        float decibels, volume;
    } toVolume[] = {{-80, 0}, {-40, 0.5f}, {0, 1}, {8, 1.1f}};
    for (auto [decibels, volume] : toVolume)
        EXPECT_FLOAT_EQ(VolumeInfo::ConvertDecibelsToVolume(decibels), volume) << decibels;
}

TEST(SoundController, SendsEachSoundToTheChannelOfItsGroup) {
    SoundRig rig;
    auto hit = Model("hit", "Effects", 1);
    auto song = Model("song", "Music", 5);
    auto tap = Model("tap", "Ui", 1);
    auto lost = Model("lost", "Nowhere", 1);

    SoundManager::Play(*hit, 1);
    SoundManager::Play(*tap, 0.5f);
    SoundManager::Play(*song, 1);
    SoundManager::Play(*lost, 1);
    rig.pump.Frame();

    EXPECT_EQ(rig.PoolPlaying(*hit), 1);
    EXPECT_EQ(rig.uiSource->PlayingOneShotCount(), 1);
    EXPECT_EQ(rig.musicSource->Clip(), song->Clip());
    // One source was made for hit and none for lost, which was dropped without falling back to
    // another channel.
    EXPECT_EQ(rig.pool->SourceCount(), 1u) << "a sound of an unknown group goes nowhere";
    // Counts one playing sound each for the pool, the interface and the music.
    EXPECT_EQ(rig.mixer.PlayingChannelCount(), 3);
}

// The checks bracket the fade: it is still running after 0.15 seconds and has ended, with the
// sounds stopped, by 0.25.
TEST(SoundController, StopAllFadesTheMainChannelThenStopsAndRestoresIt) {
    SoundRig rig;
    auto loop = Model("engine", "Effects", 1, 1, true);
    auto song = Model("song", "Music", 5);
    // Long enough to outlast the fade, so the one-shot count below shows that StopAll spares it.
    auto tap = Model("tap", "Ui", 3);
    SoundManager::Play(*loop, 1);
    SoundManager::Play(*song, 1);
    rig.pump.Seconds(0.5);
    SoundManager::Play(*tap, 1);
    // Turns the master down beforehand, to tell the restored main channel apart from a master that
    // must stay where it is.
    SoundManager::Mute();

    SoundManager::StopAll();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMainChannel"), 0) << "StopAll returns before anything happens";
    rig.pump.Seconds(0.15);
    float falling = rig.Decibels("VolumeMainChannel");
    EXPECT_LT(falling, -20);
    EXPECT_GT(falling, -80);
    EXPECT_EQ(rig.PoolPlaying(*loop), 1);
    EXPECT_TRUE(rig.musicSource->IsPlaying());

    rig.pump.Seconds(0.1);
    EXPECT_EQ(rig.PoolPlaying(*loop), 0);
    EXPECT_FALSE(rig.musicSource->IsPlaying());
    EXPECT_EQ(rig.musicSource->Clip(), nullptr);
    EXPECT_EQ(rig.uiSource->PlayingOneShotCount(), 1) << "one-shots play to their end";
    // The level must return to 0 dB after the stop, or sounds started later would be inaudible.
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMainChannel"), 0);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), -80) << "StopAll leaves the master volume alone";
    // The stopped source went back to the pool for reuse.
    EXPECT_EQ(rig.pool->FreeSourceCount(), 1u);
}

TEST(SoundController, StopAllWithoutFadeStopsAtTheNextTweenStep) {
    SoundRig rig;
    // Even with no duration the stop runs as a tween, so it takes effect in the next frame and not
    // inside StopAll.
    rig.controller->SetFadeDuration(0);
    auto loop = Model("engine", "Effects", 1, 1, true);
    SoundManager::Play(*loop, 1);
    // A level other than 0 shows that the end value is fixed and not the level found at the start.
    rig.mixer.SetFloat("VolumeMainChannel", -30);

    SoundManager::StopAll();
    EXPECT_EQ(rig.PoolPlaying(*loop), 1);
    rig.pump.Frame();
    EXPECT_EQ(rig.PoolPlaying(*loop), 0);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMainChannel"), 0) << "ends at 0 dB whatever it was before";
}

// StopAll covers what was playing when it was called. Sounds begun during the fade are turned down
// with the channel for a moment, but must survive the stop and be heard at full level afterwards.
TEST(SoundController, SoundsStartedDuringTheStopAllFadeKeepPlaying) {
    SoundRig rig;
    auto old = Model("old", "Effects", 1, 1, true);
    auto fresh = Model("fresh", "Effects", 1, 1, true);
    auto oldSong = Model("old song", "Music", 5);
    auto newSong = Model("new song", "Music", 5);
    SoundManager::Play(*old, 1);
    SoundManager::Play(*oldSong, 1);
    rig.pump.Seconds(0.5);

    SoundManager::StopAll();
    rig.pump.Frames(2);
    SoundManager::Play(*fresh, 1);
    // The new song takes over the single music source, so the pending stop must not clear the clip
    // that is now on it.
    SoundManager::Play(*newSong, 1);
    rig.pump.Seconds(1);

    EXPECT_EQ(rig.PoolPlaying(*old), 0);
    EXPECT_EQ(rig.PoolPlaying(*fresh), 1);
    EXPECT_EQ(rig.musicSource->Clip(), newSong->Clip());
    EXPECT_TRUE(rig.musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(rig.musicSource->Volume(), 1);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMainChannel"), 0);
}

// The second call must replace the running fade and carry on from the level reached. If the first
// fade ran on, its end would stop loop early and lift the channel to 0 dB, which the falling check
// would catch.
TEST(SoundController, ASecondStopAllTakesOverTheFadeUnderWay) {
    SoundRig rig;
    auto loop = Model("engine", "Effects", 1, 1, true);
    auto late = Model("late", "Effects", 1, 1, true);
    SoundManager::Play(*loop, 1);
    SoundManager::StopAll();
    rig.pump.Seconds(0.1);
    SoundManager::Play(*late, 1);
    SoundManager::StopAll();

    float last = rig.Decibels("VolumeMainChannel");
    for (int frame = 0; frame < 11; ++frame) {
        rig.pump.Frame();
        float now = rig.Decibels("VolumeMainChannel");
        EXPECT_LE(now, last) << "the main channel only falls until the stop, frame " << frame;
        last = now;
    }
    // Still playing after these frames, since the stop now follows the second fade's timing.
    EXPECT_EQ(rig.PoolPlaying(*loop), 1);
    rig.pump.Seconds(0.05);
    EXPECT_EQ(rig.PoolPlaying(*loop), 0);
    EXPECT_EQ(rig.PoolPlaying(*late), 0) << "started before the second StopAll, so it is stopped too";
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMainChannel"), 0);
}

// The channel's flag guards both ways of stopping, for one sound and for all.
TEST(SoundController, StopOnlyTouchesStoppableChannels) {
    SoundRig rig;
    auto loop = Model("engine", "Effects", 1, 1, true);
    SoundManager::Play(*loop, 1);
    rig.pool->SetCanStop(false);
    SoundManager::Stop(*loop);
    SoundManager::StopAll();
    // Longer than both the StopAll fade and the fade of a single sound, so a stop that was merely
    // slow would show up.
    rig.pump.Seconds(1.5);
    EXPECT_EQ(rig.PoolPlaying(*loop), 1);

    rig.pool->SetCanStop(true);
    SoundManager::Stop(*loop);
    // Stop fades the sound out too, so its source is busy for up to about a second after the call.
    rig.pump.Seconds(1.1);
    EXPECT_EQ(rig.PoolPlaying(*loop), 0);
}

// Unmuting sets 0 dB and does not bring back an earlier level: the -12 set here is lost after one
// mute and unmute.
TEST(SoundController, MuteSwitchesSetTheirParameterAndRememberNothing) {
    SoundRig rig;
    rig.mixer.SetFloat("VolumeMaster", -12);
    SoundManager::Mute();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), -80);
    SoundManager::Unmute();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), 0);
    SoundManager::MuteMusic();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMusicChannel"), -80);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), 0);
    SoundManager::UnmuteMusic();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMusicChannel"), 0);
}

TEST(SoundManager, DropsCallsWithoutAControllerOrAfterItIsGone) {
    auto hit = Model("hit", "Effects", 1);
    {
        // An engine where no controller was set up. It is destroyed before the rig makes its own.
        eng::Engine engine;
        eng::LogCapture log;
        SoundManager::Play(*hit, 1);
        EXPECT_TRUE(log.Contains("no sound controller"));
    }
    SoundRig rig;
    rig.controller->GetObject().Destroy();
    // Lets the destruction take effect, so that the manager is left with a controller that is
    // gone.
    rig.pump.Frame();
    eng::LogCapture log;
    SoundManager::StopAll();
    SoundManager::Play(*hit, 1);
    // One warning for each of the two calls; the capture starts after the destruction, so nothing
    // earlier is counted.
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 2u);
}

// Settings whose two switches a test can flip directly; a follower sees them only through the
// interface.
struct FakeSoundSettings final : carrom::ISoundSettings {
    eng::ReactiveProperty<bool> sound{true};
    eng::ReactiveProperty<bool> music{true};
    const eng::ReactiveProperty<bool>& Sound() const override { return sound; }
    const eng::ReactiveProperty<bool>& Music() const override { return music; }
};

TEST(SoundSettingsFollower, AppliesTheSwitchesAtCreationAndOnEveryChange) {
    SoundRig rig;
    auto settings = std::make_shared<FakeSoundSettings>();
    settings->music.SetValue(false);
    auto& object = eng::SceneObject::Create("Settings");
    // The object stays inactive until the settings are in place, because the follower applies them
    // when it comes to life and would otherwise wake without any.
    object.SetActive(false);
    object.AddComponent<carrom::SoundSettingsFollower>().SetSettings(settings);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMusicChannel"), -80) << "music off is applied when the follower is made";
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), 0);

    // Flips both switches in opposite directions, so a follower that mixed them up would fail.
    settings->sound.SetValue(false);
    settings->music.SetValue(true);
    rig.pump.Frame();
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), -80);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMusicChannel"), 0);

    object.Destroy();
    rig.pump.Frame();
    // The settings outlive the follower, so a subscription left behind would unmute the master
    // here.
    settings->sound.SetValue(true);
    rig.pump.Frames(2);
    EXPECT_FLOAT_EQ(rig.Decibels("VolumeMaster"), -80) << "a destroyed follower applies nothing more";
}

TEST(SceneSoundComponents, PlayWhenTheirObjectComesToLife) {
    SoundRig rig;
    auto song = Model("song", "Music", 5);
    auto whoosh = Model("whoosh", "Effects", 3, 1, true);
    auto tap = Model("tap", "Ui", 1);

    auto& panel = eng::SceneObject::Create("Panel");
    // Being inactive while it is put together, the panel plays nothing until music, model and stop
    // flag are set.
    panel.SetActive(false);
    panel.AddComponent<carrom::SceneMusic>().SetMusic(song);
    auto& trigger = panel.AddComponent<carrom::AudioTrigger>();
    trigger.SetAudioModel(whoosh);
    trigger.SetStopOnDisable(true);
    panel.SetActive(true);
    rig.pump.Frame();
    EXPECT_EQ(rig.musicSource->Clip(), song->Clip());
    EXPECT_EQ(rig.PoolPlaying(*whoosh), 1);

    // The whoosh loops, so it can only end through the trigger's stop, which fades like Stop and
    // needs the time pumped here.
    panel.SetActive(false);
    rig.pump.Seconds(1.1);
    EXPECT_EQ(rig.PoolPlaying(*whoosh), 0) << "a trigger that stops on disable fades its sound out";

    // The router hands a tap to every click handler on the object; the button ignores it while it is not
    // interactable, the audio button does not.
    auto& buttonObject = eng::SceneObject::Create("Button");
    auto& button = buttonObject.AddComponent<eng::Button>();
    button.SetInteractable(false);
    auto& audioButton = buttonObject.AddComponent<carrom::AudioButton>();
    audioButton.SetAudioModel(tap);
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    eng::PointerEventData data;
    eng::PointerRouter::Execute<eng::IPointerClickHandler>(
        &buttonObject, [&](eng::IPointerClickHandler& h) { h.OnPointerClick(data); });
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rig.uiSource->PlayingOneShotCount(), 1);
    // The audio button finds the button on its own object without being told.
    EXPECT_EQ(audioButton.Button(), &button);
}

}  // namespace
