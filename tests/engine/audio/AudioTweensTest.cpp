/*
 * Checks that a volume fade reaches a sound that is already playing, and that the fade ends with
 * its source. Each pumped frame moves the tween on, the tween sets the source's volume, and the
 * mixer's channel volume follows.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

TEST(AudioTweens, FadeVolumeMovesThePlayingChannel) {
    eng::Engine engine;
    // Fixed steps of 0.1 s make the one-second fade last about ten frames.
    eng::FramePump pump(engine, 0.1);
    auto& mixer = engine.Service<eng::AudioMixer>();
    auto& object = eng::SceneObject::Create("music");
    auto& source = object.AddComponent<eng::AudioSource>();
    source.SetClip(audiotest::Tone("song", 1));
    source.SetLoop(true);
    source.Play();

    bool done = false;
    eng::AudioTweens::FadeVolume(source, 0, 1).SetEase(eng::Ease::Linear).OnComplete([&] { done = true; });
    pump.Frames(5);
    // The margin allows for one frame more or less than half-way; the 14 below is the same margin
    // in channel steps, 0.11 x 128.
    EXPECT_NEAR(source.Volume(), 0.5f, 0.11f);
    EXPECT_NEAR(mixer.ChannelVolume(source.Channel()), 64, 14);
    // Twelve frames in all, 1.2 s, so the fade is surely complete.
    pump.Frames(7);
    EXPECT_TRUE(done);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(mixer.ChannelVolume(source.Channel()), 0);
    EXPECT_TRUE(source.IsPlaying()) << "a fade does not stop the sound";

    // The handle is kept past the destruction of its target, to ask whether the tween still runs.
    auto fadeIn = eng::AudioTweens::FadeVolume(source, 1, 1);
    pump.Frame();
    object.Destroy();
    pump.Frames(3);
    EXPECT_FALSE(fadeIn.IsActive()) << "dies with the source";
}

}  // namespace
