/*
 * Checks the mixer's arithmetic and bookkeeping without opening a device: decibels to gain, named
 * parameters, groups, channel volumes, channel reuse and the record of started sounds. Most tests
 * share a fixture with a small group tree; a source plays into a group, and its channel volume is
 * the product of its own volume and the gains from that group up to the root, scaled to 0..128.
 * Sounds end only as the frame pump moves time on, so tests that need an ended channel must pump
 * past the clip's length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

// The gain is 10^(dB / 20), so -20 dB is 0.1 and 20 dB is 10. At -80 dB and below it is cut to
// exactly zero: the formula alone would give 1e-4 there, and -79.9 dB still follows it.
TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float decibels;
        float gain;
    } cases[] = {
        {-200, 0},        {-80.0f, 0}, {-79.9f, 1.0116e-4f}, {-40, 0.01f}, {-20, 0.1f},
        {-6.0206f, 0.5f}, {0, 1},      {6.0206f, 2},         {20, 10},
    };
    // The margin is a thousandth of the gain plus 1e-7. For an expected zero only the 1e-7 is
    // left, so an uncut 1e-4 at -80 dB would fail.
    for (auto [decibels, gain] : cases)
        EXPECT_NEAR(eng::AudioMixer::DecibelsToGain(decibels), gain, gain * 1e-3f + 1e-7f) << decibels << " dB";
    EXPECT_EQ(eng::AudioMixer::DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(eng::AudioMixer::DecibelsToGain(-std::numeric_limits<float>::infinity()), 0.0f);
}

// The game's layout: a master group with a main and a music channel under it, each exposed by name.
struct MixerFixture : ::testing::Test {
    // The order of these members matters: the pump and the mixer need the engine, the groups need
    // the mixer, and the two child groups take the address of `master`.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::AudioMixer& mixer = engine.Service<eng::AudioMixer>();
    eng::AudioMixerGroup& master = mixer.AddGroup("Master");
    eng::AudioMixerGroup& main = mixer.AddGroup("Main", &master);
    eng::AudioMixerGroup& music = mixer.AddGroup("Music", &master);

    MixerFixture() {
        mixer.Expose("VolumeMaster", master);
        mixer.Expose("VolumeMainChannel", main);
        mixer.Expose("VolumeMusicChannel", music);
    }

    // Makes a looping source, so its channel is still there however far a test pumps. The group
    // name also names the scene object, and a name that matches no group is reported here and not
    // as a wrong volume later.
    eng::AudioSource& Source(const char* group, float volume) {
        auto& source = eng::SceneObject::Create(group).AddComponent<eng::AudioSource>();
        source.SetClip(audiotest::Tone("tone", 1));
        source.SetLoop(true);
        source.SetVolume(volume);
        EXPECT_TRUE(source.SetOutput(group));
        return source;
    }
};

TEST_F(MixerFixture, ExposedParametersReadBackAndUnknownNamesFail) {
    // 123 is neither the default nor a value set here, so it shows whether GetFloat wrote to it.
    float value = 123;
    EXPECT_TRUE(mixer.GetFloat("VolumeMusicChannel", value));
    EXPECT_EQ(value, 0.0f) << "a group starts at 0 dB";
    EXPECT_TRUE(mixer.SetFloat("VolumeMusicChannel", -80));
    EXPECT_TRUE(mixer.GetFloat("VolumeMusicChannel", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_EQ(music.VolumeDecibels(), -80.0f);
    EXPECT_EQ(main.VolumeDecibels(), 0.0f);

    value = 123;
    EXPECT_FALSE(mixer.SetFloat("VolumeSfx", -10));
    EXPECT_FALSE(mixer.GetFloat("VolumeSfx", value));
    EXPECT_FALSE(mixer.GetFloat("volumemaster", value)) << "names compare exactly";
    EXPECT_EQ(value, 123.0f) << "a failed read leaves the value alone";

    // The name now leads to `main` alone: -10 arrives there, while `music` keeps the -80 it was
    // given through the same name before.
    mixer.Expose("VolumeMusicChannel", main);
    EXPECT_TRUE(mixer.SetFloat("VolumeMusicChannel", -10));
    EXPECT_EQ(main.VolumeDecibels(), -10.0f) << "exposing a name again moves it";
    EXPECT_EQ(music.VolumeDecibels(), -80.0f);
}

TEST_F(MixerFixture, GroupsAreFoundByExactName) {
    EXPECT_EQ(mixer.FindGroup("Music"), &music);
    EXPECT_EQ(mixer.FindGroup("music"), nullptr);
    EXPECT_EQ(mixer.FindGroup("Music "), nullptr);
    auto& twin = mixer.AddGroup("Music");
    EXPECT_EQ(mixer.FindGroup("Music"), &music) << "the first group of a name wins";
    EXPECT_NE(&twin, &music);

    auto& source = eng::SceneObject::Create("s").AddComponent<eng::AudioSource>();
    // Binding by an unknown name reports failure and leaves the output as it was, here none.
    EXPECT_FALSE(source.SetOutput("Sfx"));
    EXPECT_EQ(source.Output(), nullptr);
}

TEST_F(MixerFixture, ChannelVolumeIsSourceVolumeTimesEveryGroupGainOnTheWay) {
    auto& song = Source("Music", 0.5f);
    auto& effect = Source("Main", 1.0f);
    song.Play();
    effect.Play();
    ASSERT_NE(song.Channel(), effect.Channel());
    EXPECT_EQ(mixer.ChannelVolume(song.Channel()), 64);
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 128);

    // Parameters and volumes apply to what already plays.
    mixer.SetFloat("VolumeMusicChannel", -6.0206f);
    EXPECT_EQ(mixer.ChannelVolume(song.Channel()), 32);
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 128);
    mixer.SetFloat("VolumeMaster", -20);
    // 3.2 becomes 3, and the 12.8 on the next line becomes 13, so the product is rounded to the
    // nearest step, not cut off.
    EXPECT_EQ(mixer.ChannelVolume(song.Channel()), 3);  // 128 x 0.5 x 0.5 x 0.1
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 13);
    song.SetVolume(1);
    // With the source at full volume the two group gains remain: 128 x 0.5 x 0.1 is 6.4, so 6.
    EXPECT_EQ(mixer.ChannelVolume(song.Channel()), 6);

    mixer.SetFloat("VolumeMaster", -80);
    EXPECT_EQ(mixer.ChannelVolume(song.Channel()), 0);
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 0);
    EXPECT_TRUE(song.IsPlaying()) << "a silent group still plays";

    mixer.SetFloat("VolumeMaster", 0);
    // 12 dB is a gain of nearly 4, which would pass 128; the channel volume stops at that maximum.
    mixer.SetFloat("VolumeMainChannel", 12);
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 128) << "no louder than the clip";
    // `Main` is still at +12 dB, so the result tells the cases apart: 128 x 0.25 is 32, while the
    // group's gain would have made it about 127.
    effect.SetOutput(nullptr);
    effect.SetVolume(0.25f);
    EXPECT_EQ(mixer.ChannelVolume(effect.Channel()), 32) << "no group: the source's own volume";
}

TEST_F(MixerFixture, SourceVolumeIsClampedAndNaNIsSilence) {
    auto& source = Source("Main", 1);
    // NaN has its own row because it compares false with both limits, so a clamp built from
    // comparisons can let it through.
    struct Case {
        float set;
        float read;
    } cases[] = {{0.5f, 0.5f}, {2, 1}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [set, read] : cases) {
        source.SetVolume(set);
        EXPECT_EQ(source.Volume(), read) << set;
    }
    source.SetVolume(1);
    source.Play();
    mixer.SetFloat("VolumeMainChannel", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mixer.ChannelVolume(source.Channel()), 0);
    // An infinite gain times a zero volume is NaN, and turning NaN into an integer is undefined in
    // C++. The product must be caught before that conversion.
    mixer.SetFloat("VolumeMainChannel", std::numeric_limits<float>::infinity());
    source.SetVolume(0);
    EXPECT_EQ(mixer.ChannelVolume(source.Channel()), 0) << "0 x infinite gain";
}

TEST_F(MixerFixture, ChannelsGrowOnDemandAndEndedOnesAreReused) {
    auto clip = audiotest::Tone("short", 0.1);
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        auto& source = eng::SceneObject::Create("s").AddComponent<eng::AudioSource>();
        source.SetClip(clip);
        source.Play();
        sources.push_back(&source);
    }
    EXPECT_EQ(mixer.PlayingChannelCount(), 40);
    EXPECT_GE(mixer.ChannelCount(), 40);
    // A set drops duplicates, so 40 entries mean that no two sources were given the same channel.
    std::set<int> channels;
    for (auto* s : sources) channels.insert(s->Channel());
    EXPECT_EQ(channels.size(), 40u);

    // Taken before the clips end, to compare with the count after the second round. The 0.2 s
    // pumped next outlasts the 0.1 s clip, so all 40 channels fall free.
    const int grown = mixer.ChannelCount();
    pump.Seconds(0.2);
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
    for (auto* s : sources) s->Play();
    EXPECT_EQ(mixer.ChannelCount(), grown) << "ended channels are taken again before growing";
    EXPECT_EQ(mixer.ChannelVolume(sources[0]->Channel()), 128) << "a reused channel gets its new volume";
}

}  // namespace

namespace {

// Every start is kept in order with its clip and group, so a headless run can tell what was heard.
TEST_F(MixerFixture, EveryStartedSoundIsRecordedWithItsGroup) {
    // Three starts come from two sources: the repeated Play of `effect` restarts its sound and is
    // still recorded as a start of its own. The half second pumped in between keeps the first two
    // times apart.
    auto& song = Source("Music", 1);
    auto& effect = Source("Main", 1);
    song.Play();
    pump.Seconds(0.5);
    effect.Play();
    effect.Play();
    ASSERT_EQ(mixer.Played().size(), 3u);
    EXPECT_EQ(mixer.Played()[0].group, "Music");
    EXPECT_EQ(mixer.Played()[1].group, "Main");
    EXPECT_EQ(mixer.Played()[2].clip, "tone");
    EXPECT_GT(mixer.Played()[1].time, mixer.Played()[0].time);
}

}  // namespace
