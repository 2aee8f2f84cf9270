/*
 * Follows one audio source through its life: playing, restarting, looping, one-shots, changing
 * clips, being switched off and being destroyed. The clip and each one-shot take a channel of
 * their own, so the tests compare what the source reports with the mixer's count of playing
 * channels. No device is open; a sound ends when the pumped time passes its length, and the pumped
 * amounts are chosen to fall clearly before or after such an end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

// Create takes no engine, so the engine member has to come before the scene object. The source
// starts without a clip; a test that needs one sets it.
struct SourceFixture : ::testing::Test {
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::AudioMixer& mixer = engine.Service<eng::AudioMixer>();
    std::shared_ptr<eng::AudioClip> halfSecond = audiotest::Tone("half", 0.5);
    eng::SceneObject& object = eng::SceneObject::Create("speaker");
    eng::AudioSource& source = object.AddComponent<eng::AudioSource>();
};

TEST_F(SourceFixture, HeadlessRunsHaveNoDeviceButTheSameState) {
    EXPECT_FALSE(mixer.HasDevice());
    ASSERT_NE(halfSecond, nullptr);
    EXPECT_EQ(halfSecond->Name(), "half");
    EXPECT_FLOAT_EQ(halfSecond->Length(), 0.5f);
}

TEST_F(SourceFixture, AClipEndsAfterItsLengthOfUnscaledTime) {
    source.SetClip(halfSecond);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(source.Channel(), 0);
    eng::Time::SetTimeScale(0);  // a paused game does not pause its sounds
    // 0.45 s falls short of the half-second clip and the next 0.1 s passes its end. With the time
    // scale at zero, scaled time would never get there.
    pump.Seconds(0.45);
    EXPECT_TRUE(source.IsPlaying());
    pump.Seconds(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Channel(), -1);
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
}

TEST_F(SourceFixture, PlayRestartsTheClipAndALoopNeverEnds) {
    source.SetClip(halfSecond);
    source.Play();
    pump.Seconds(0.3);
    source.Play();
    // 0.7 s after the first Play but only 0.4 s after the second, so the clip still sounds only if
    // the restart reset its time. The 0.2 s below takes it to 0.6 s, past the end.
    pump.Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying()) << "timed from the second Play";
    EXPECT_EQ(mixer.PlayingChannelCount(), 1) << "a restart does not add a channel";
    pump.Seconds(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Six times the clip's length, so a loop that ran just once more would have ended.
    pump.Seconds(3);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
}

TEST_F(SourceFixture, OneShotsOverlapEachOtherAndTheClip) {
    auto tenth = audiotest::Tone("tenth", 0.1);
    source.SetClip(halfSecond);
    source.Play();
    source.PlayOneShot(tenth, 0.5f);
    // The first one-shot runs from 0 to 0.1 s and the second from 0.05 to 0.15 s. The checks that
    // follow come at 0.12 s, when only the second is left, and at 0.22 s, when both are over but
    // the half-second clip is not.
    pump.Seconds(0.05);
    source.PlayOneShot(tenth);
    EXPECT_EQ(source.PlayingOneShotCount(), 2);
    EXPECT_EQ(mixer.PlayingChannelCount(), 3);
    EXPECT_TRUE(source.IsPlaying());

    pump.Seconds(0.07);
    EXPECT_EQ(source.PlayingOneShotCount(), 1) << "the first one-shot ended, the second plays on";
    pump.Seconds(0.1);
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
    EXPECT_TRUE(source.IsPlaying());

    // One-shots alone do not make the source's clip play.
    source.Stop();
    source.PlayOneShot(tenth);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShotCount(), 1);
}

TEST_F(SourceFixture, OneShotVolumeIsScaledByTheSourceVolume) {
    source.SetVolume(0.5f);
    source.PlayOneShot(halfSecond, 0.5f);
    // Channel() speaks for the clip and not for one-shots, so this looks through every channel and
    // keeps the volumes that are not negative.
    auto volumes = [&] {
        std::vector<int> out;
        for (int ch = 0; ch < mixer.ChannelCount(); ++ch)
            if (mixer.ChannelVolume(ch) >= 0) out.push_back(mixer.ChannelVolume(ch));
        return out;
    };
    // 128 x 0.5 x 0.5 is 32. The one-shot keeps its own 0.5 when the source goes to full volume,
    // so the next result is 64 and not 128.
    EXPECT_EQ(volumes(), std::vector<int>{32});
    source.SetVolume(1);  // a fade of the source moves its one-shots too
    EXPECT_EQ(volumes(), std::vector<int>{64});
}

TEST_F(SourceFixture, StopEndsTheClipAndEveryOneShot) {
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(halfSecond);
    source.PlayOneShot(halfSecond);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShotCount(), 0);
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
    source.Stop();  // stopping a silent source does nothing
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceFixture, AnotherClipStopsTheOneThatPlays) {
    source.SetClip(halfSecond);
    source.Play();
    source.SetClip(halfSecond);
    EXPECT_TRUE(source.IsPlaying()) << "the same clip again changes nothing";
    // Tone builds a new clip object, so this is a real change, and the old sound must not play on
    // under the new clip. The source does not start the new one by itself.
    source.SetClip(audiotest::Tone("other", 1));
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "nothing to play";
}

TEST_F(SourceFixture, InactiveOrDestroyedSourcesFallSilent) {
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(halfSecond);
    // Deactivating the object ends both the loop and the one-shot at once, with no frame pumped in
    // between.
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
    // Both calls are harmless on an inactive object: they start nothing and take no channel.
    source.Play();
    source.PlayOneShot(halfSecond);
    EXPECT_FALSE(source.IsPlaying()) << "an inactive source cannot play";
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);

    object.SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    object.Destroy();
    // The channels are counted after a whole frame, which gives the destruction time to take
    // effect.
    pump.Frame();
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
}

TEST(AudioSourceEngines, EveryEngineHasItsOwnMixer) {
    // Made outside both engines, so the clip outlives the first one; only the mixer's channels and
    // groups must go with their engine.
    auto clip = audiotest::Tone("clip", 0.5);
    {
        eng::Engine engine;
        auto& source = eng::SceneObject::Create("a").AddComponent<eng::AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
        engine.Service<eng::AudioMixer>().AddGroup("Music");
    }  // torn down with its source still playing
    eng::Engine engine;
    auto& mixer = engine.Service<eng::AudioMixer>();
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
    EXPECT_EQ(mixer.FindGroup("Music"), nullptr);
}

}  // namespace
