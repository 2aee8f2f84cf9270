/*
 * Drives a music channel on a test rig and judges its fades by the state of the audio source it
 * plays through. Play and Stop only begin a change; the frames run by the pump carry it out, so
 * the checks sit between pump calls. A change has two halves on the same source: the old clip
 * fades out, then the clips are swapped and the new one fades in.
 */
#include <gtest/gtest.h>

#include "tests/framework/SoundRig.h"

namespace {

using soundtest::Model;
using soundtest::SoundRig;

TEST(MusicChannel, FirstMusicRisesFromSilenceInTheFadeTime) {
    SoundRig rig;
    auto song = Model("song", "Music", 10, 0.8f);
    rig.musicChannel->Play(*song, 1);
    EXPECT_FALSE(rig.musicSource->IsPlaying()) << "starts in the frame loop";
    rig.pump.Frame();
    EXPECT_TRUE(rig.musicSource->IsPlaying());
    EXPECT_GT(rig.musicSource->Volume(), 0);
    EXPECT_LT(rig.musicSource->Volume(), 0.8f);
    rig.pump.Seconds(0.2);
    EXPECT_FLOAT_EQ(rig.musicSource->Volume(), 0.8f);
    EXPECT_TRUE(rig.musicSource->Loop()) << "the source keeps its own loop setting";
}

TEST(MusicChannel, ChangeFadesTheOldOutAndTheNewIn) {
    SoundRig rig;
    auto menu = Model("menu", "Music", 10);
    auto match = Model("match", "Music", 10, 0.5f);
    rig.musicChannel->Play(*menu, 1);
    rig.pump.Seconds(1);

    rig.musicChannel->Play(*match, 1);
    rig.pump.Seconds(0.1);
    EXPECT_EQ(rig.musicSource->Clip(), menu->Clip());
    EXPECT_LT(rig.musicSource->Volume(), 1);
    // 0.1 s and 0.15 s make 0.25 s, by which time the clips are swapped but the new one is still
    // below 0.5; 0.2 s more completes the rise.
    rig.pump.Seconds(0.15);
    EXPECT_EQ(rig.musicSource->Clip(), match->Clip());
    EXPECT_LT(rig.musicSource->Volume(), 0.5f);
    rig.pump.Seconds(0.2);
    EXPECT_FLOAT_EQ(rig.musicSource->Volume(), 0.5f);
}

TEST(MusicChannel, ALaterChangeTakesOverAChangeUnderWay) {
    SoundRig rig;
    auto first = Model("first", "Music", 10);
    auto second = Model("second", "Music", 10);
    auto third = Model("third", "Music", 10);
    rig.musicChannel->Play(*first, 1);
    rig.pump.Seconds(1);
    rig.musicChannel->Play(*second, 1);
    rig.pump.Seconds(0.1);
    rig.musicChannel->Play(*third, 1);
    rig.pump.Seconds(1);
    EXPECT_EQ(rig.musicSource->Clip(), third->Clip()) << "the earlier change never starts its clip";
    EXPECT_FLOAT_EQ(rig.musicSource->Volume(), 1);
}

TEST(MusicChannel, StopFadesOutWhateverTheModel) {
    SoundRig rig;
    auto song = Model("song", "Music", 10);
    auto other = Model("other", "Music", 10);
    rig.musicChannel->Play(*song, 1);
    rig.pump.Seconds(1);
    // The song that plays is faded out although the model passed in is a different one.
    rig.musicChannel->Stop(*other);
    rig.pump.Seconds(0.1);
    EXPECT_TRUE(rig.musicSource->IsPlaying());
    rig.pump.Seconds(0.15);
    EXPECT_FALSE(rig.musicSource->IsPlaying());
    EXPECT_EQ(rig.musicSource->Clip(), nullptr);
}

}  // namespace
