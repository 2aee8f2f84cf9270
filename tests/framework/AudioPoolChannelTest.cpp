/*
 * Plays clips through a pool of audio sources and checks which source a sound gets, when it
 * becomes free and what gives way when the mixer is full. A source is active while it plays,
 * belongs to neither list while it fades, and is free for reuse afterwards. Looping clips hold
 * their source until stopped; short ones return it when they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/SoundRig.h"

namespace {

using soundtest::Model;
using soundtest::SoundRig;

TEST(AudioPoolChannel, StopFadesOutOnlyTheEarliestSourceOfTheClip) {
    SoundRig rig;
    auto engine = Model("engine", "Effects", 1, 0.8f, true);
    auto other = Model("other", "Effects", 1, 1, true);
    rig.pool->Play(*other, 1);
    rig.pool->Play(*engine, 1);
    rig.pump.Seconds(0.3);
    rig.pool->Play(*engine, 0.5f);
    EXPECT_EQ(rig.PoolPlaying(*engine), 2) << "one source per sound";

    std::vector<eng::AudioSource*> sources;
    rig.pool->GetObject().GetComponentsInChildren(sources);
    // The order is the pattern, then the sources as they were made: index 1 plays "other", 2 and 3
    // play "engine".
    ASSERT_EQ(sources.size(), 4u);  // the pattern and three sources
    eng::AudioSource* first = sources[2];
    eng::AudioSource* second = sources[3];
    EXPECT_FLOAT_EQ(first->Volume(), 0.8f);
    // 0.8 from the model times the 0.5 given to Play is 0.4; the first source was played with 1
    // and keeps 0.8.
    EXPECT_FLOAT_EQ(second->Volume(), 0.4f) << "the model's volume times the one given";
    EXPECT_TRUE(second->Loop());

    rig.pool->Stop(*engine);
    // Half a second falls within the fade, and the 0.6 s further down goes past its end.
    rig.pump.Seconds(0.5);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_LT(first->Volume(), 0.8f);
    EXPECT_EQ(rig.pool->ActiveSourceCount(), 2u) << "a fading source is in neither list";
    EXPECT_EQ(rig.pool->FreeSourceCount(), 0u);
    rig.pump.Seconds(0.6);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->Clip(), nullptr);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FLOAT_EQ(second->Volume(), 0.4f);
    EXPECT_EQ(rig.pool->FreeSourceCount(), 1u);

    auto never = Model("never", "Effects", 1);
    rig.pool->Stop(*never);
    rig.pump.Frame();
    EXPECT_EQ(rig.PoolPlaying(*engine), 1);
    EXPECT_EQ(rig.PoolPlaying(*other), 1);
}

TEST(AudioPoolChannel, EndedSourcesGoBackToThePoolAndAreReused) {
    SoundRig rig;
    auto pop = Model("pop", "Effects", 0.25);
    rig.pool->Play(*pop, 1);
    rig.pool->Play(*pop, 1);
    rig.pool->Play(*pop, 1);
    EXPECT_EQ(rig.pool->SourceCount(), 3u) << "all busy: each sound gets a new source";

    // Longer than the 0.25 s clip, so all three sounds are over.
    rig.pump.Seconds(0.4);
    EXPECT_EQ(rig.pool->FreeSourceCount(), 3u);
    EXPECT_EQ(rig.pool->ActiveSourceCount(), 0u);

    rig.pool->Play(*pop, 1);
    rig.pool->Play(*pop, 1);
    EXPECT_EQ(rig.pool->SourceCount(), 3u);
    EXPECT_EQ(rig.pool->FreeSourceCount(), 1u);
    EXPECT_EQ(rig.PoolPlaying(*pop), 2);
}

TEST(AudioPoolChannel, TakesOverItsOldestSoundOnceTheMixerHasNoFreeChannel) {
    SoundRig rig;
    std::vector<std::shared_ptr<carrom::AudioModel>> loops;
    for (int i = 0; i < 20; ++i) loops.push_back(Model("loop" + std::to_string(i), "Effects", 1, 1, true));
    int played = 0;
    // The second condition makes at least one sound play even if both counts start out equal, for
    // example at zero. The loops never end by themselves, so the playing count can only climb to
    // the channel count.
    while (rig.mixer.PlayingChannelCount() < rig.mixer.ChannelCount() || played == 0)
        rig.pool->Play(*loops[size_t(played++)], 1);
    const size_t sources = rig.pool->SourceCount();
    EXPECT_EQ(int(sources), rig.mixer.ChannelCount());

    // Needs one loop beyond those already playing, so the list of 20 must be longer than the mixer
    // has channels.
    rig.pool->Play(*loops[size_t(played)], 1);
    EXPECT_EQ(rig.pool->SourceCount(), sources) << "no new source once every mixer channel plays";
    EXPECT_EQ(rig.mixer.ChannelCount(), int(sources)) << "the mixer did not have to grow";
    EXPECT_EQ(rig.PoolPlaying(*loops[0]), 0) << "the oldest sound gave way";
    EXPECT_EQ(rig.PoolPlaying(*loops[1]), 1);
    EXPECT_EQ(rig.PoolPlaying(*loops[size_t(played)]), 1);
}

}  // namespace
