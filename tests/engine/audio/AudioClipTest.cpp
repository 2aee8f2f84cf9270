/*
 * Checks how clips are made from WAV files, raw bytes and sample arrays, and how SDL_mixer then
 * plays them. The first tests hold the WAV files of the build against their recipes; the next feed
 * in broken data, plain samples and hand-built Ogg pages, where the clip's length shows whether
 * the parsing worked. The last two open a device on SDL's dummy driver and skip themselves if that
 * fails. One engine owns the device at a time, so the order in which engines are made and
 * destroyed matters there.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path SoundDir = fs::path(CARROM_BINARY_DIR) / "bin" / "assets" / "sounds";

// A file that cannot be opened gives an empty vector, since the stream iterator then starts at its
// end; callers check the size or the result instead of catching an error.
std::vector<uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its highest byte and shifting down to the lowest: 44
// AC 00 00 gives 0xAC44, which is 44100. The index is unchecked, so `at + bytes` must lie within
// the data.
uint32_t Le(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + size_t(i)];
    return v;
}

TEST(AudioClip, EveryRecipeIsBuiltIntoALoadableMonoWav) {
    eng::Engine engine;
    int recipes = 0;
    // The recipes come from the source tree and the WAVs from the build tree, so a recipe added
    // without a built sound fails here by name.
    for (auto& entry : fs::directory_iterator(fs::path(CARROM_SOURCE_DIR) / "assets" / "sounds")) {
        if (entry.path().extension() != ".json") continue;
        ++recipes;
        const std::string name = entry.path().stem().string();
        const fs::path wav = SoundDir / (name + ".wav");
        ASSERT_TRUE(fs::exists(wav)) << wav << " is missing: the build synthesises it";
        auto bytes = ReadFile(wav);
        // A plain PCM header takes 44 bytes. The check has to stop the test, because the reads
        // below index up to byte 35 without a bounds check.
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(Le(bytes, 22, 2), 1u) << name << " channels";
        EXPECT_EQ(Le(bytes, 24, 4), 44100u) << name << " rate";
        EXPECT_EQ(Le(bytes, 34, 2), 16u) << name << " bits";
        auto clip = eng::AudioClip::Load(wav);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.0f) << name;
    }
    // With no recipe found the loop would check nothing and still pass.
    EXPECT_GT(recipes, 0);
}

TEST(AudioClip, SynthesisedClipsHaveTheLengthOfTheirRecipe) {
    eng::Engine engine;
    struct Case {
        const char* name;
        float seconds;
    } cases[] = {
        {"music_loop", 8.0f},  // four bars at 120 beats a minute, so the loop stays on the beat
        {"click", 0.07f},
        {"win", 2.25f},
    };
    for (auto [name, seconds] : cases) {
        auto clip = eng::AudioClip::Load(SoundDir / (std::string(name) + ".wav"));
        ASSERT_NE(clip, nullptr) << name;
        // The tolerance is one frame: 0.07 s is 3087 frames at 44.1 kHz, and a clip of 3090 would
        // fail.
        EXPECT_NEAR(clip->Length(), seconds, 1.0f / 44100) << name;
    }
}

TEST(AudioClip, UnreadableDataGivesNoClip) {
    eng::Engine engine;
    EXPECT_EQ(eng::AudioClip::Load(SoundDir / "no_such_sound.wav"), nullptr);
    EXPECT_EQ(eng::AudioClip::LoadFromMemory("empty", {}), nullptr);
    EXPECT_EQ(eng::AudioClip::LoadFromMemory("text", {'h', 'e', 'l', 'l', 'o'}), nullptr);
    // In a plain WAV the 16 bytes of format data start at byte 20, so cutting the file at 30 keeps
    // the RIFF and chunk headers valid but leaves only 10 of them.
    auto wav = ReadFile(SoundDir / "click.wav");
    wav.resize(30);  // the format chunk cut short
    EXPECT_EQ(eng::AudioClip::LoadFromMemory("cut", wav), nullptr);
    EXPECT_EQ(eng::AudioClip::LoadFromMemory("ogg", {'O', 'g', 'g', 'S', 0, 2}), nullptr);
    // A rate of zero has no length in seconds, as frames are divided by the rate, so it must be
    // refused even with a sample present.
    const int16_t one[] = {0};
    EXPECT_EQ(eng::AudioClip::FromSamples("rate", one, 0), nullptr);
}

TEST(AudioClip, SampleClipLengthCountsFramesNotSamples) {
    // 44100 samples in two channels are 22050 frames, one second at this rate; counting samples
    // would give 2.
    std::vector<int16_t> stereo(2 * 22050);
    auto clip = eng::AudioClip::FromSamples("stereo", stereo, 22050, 2);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    // No samples at all still make a clip, of length zero, whereas LoadFromMemory turns empty
    // bytes down.
    auto empty = eng::AudioClip::FromSamples("empty", {}, 44100);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Length(), 0.0f);
}

// An Ogg page without a real checksum: the length reader only walks the pages.
void OggPage(std::vector<uint8_t>& out, int64_t granule, const std::vector<uint8_t>& body, uint32_t serial = 7) {
    auto put = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
    // The cast keeps the bit pattern, so a granule of -1 is written as eight 0xFF bytes, Ogg's
    // mark for a page on which no packet ends.
    put(uint64_t(granule), 8);
    put(serial, 4);
    put(0, 4);
    put(0, 4);
    // One segment carries the whole body, with its size in a single byte. A body must therefore
    // stay below 255 bytes: 255 would mean that the packet goes on, and larger sizes would wrap.
    out.push_back(1);
    out.push_back(uint8_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

TEST(AudioClip, OggLengthComesFromTheLastGranuleOfTheFirstStream) {
    std::vector<uint8_t> vorbisHead = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (uint8_t b : {0x22, 0x56, 0, 0}) vorbisHead.push_back(b);  // 22050 Hz
    vorbisHead.resize(30, 0);
    std::vector<uint8_t> vorbis;
    OggPage(vorbis, 0, vorbisHead);
    OggPage(vorbis, 22050, std::vector<uint8_t>(40, 0x55));
    // Serial 8 sets this page apart from the default 7. If it counted, the length would come out
    // at about 4535 s.
    OggPage(vorbis, 99999999, std::vector<uint8_t>(10, 0x55), 8);  // another stream
    OggPage(vorbis, -1, std::vector<uint8_t>(40, 0x55));           // no packet ends here
    // The last usable granule: 66150 / 22050 Hz is 3 s. The -1 page after it must not replace it.
    OggPage(vorbis, 3 * 22050, std::vector<uint8_t>(40, 0x55));
    OggPage(vorbis, -1, std::vector<uint8_t>(40, 0x55));

    std::vector<uint8_t> opusHead = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0x38, 0x01};  // pre-skip 312
    opusHead.resize(19, 0);
    std::vector<uint8_t> opus;
    OggPage(opus, 0, opusHead);
    // Opus granules count at 48 kHz and include the pre-skip, so (96312 - 312) / 48000 is 2 s.
    OggPage(opus, 2 * 48000 + 312, std::vector<uint8_t>(40, 0x55));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        float seconds;
    } cases[] = {{"vorbis", vorbis, 3.0f}, {"opus", opus, 2.0f}};
    eng::Engine engine;  // no device: the length must not need a decoder
    for (auto& c : cases) {
        auto clip = eng::AudioClip::LoadFromMemory(c.name, c.bytes);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds) << c.name;
    }
    // The last page is 68 bytes long and has granule -1, so losing 20 of its bytes leaves the page
    // that gives the 3 s whole.
    vorbis.resize(vorbis.size() - 20);  // a cut-off last page still gives the length up to there
    auto cut = eng::AudioClip::LoadFromMemory("cut", vorbis);
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->Length(), 3.0f);
}

// The real SDL_mixer path, on SDL's silent dummy driver.
TEST(AudioDevicePath, ChunksChannelsAndVolumesReachSdlMixer) {
    // SDL reads this variable when its audio starts, so it must be set before OpenDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto early = audiotest::Tone("early", 0.5);  // loaded before there is a device
    eng::Engine engine;
    auto& mixer = engine.Service<eng::AudioMixer>();
    if (!mixer.OpenDevice()) GTEST_SKIP() << "no SDL audio here";
    ASSERT_TRUE(mixer.HasDevice());
    auto& music = mixer.AddGroup("Music");
    mixer.Expose("VolumeMusicChannel", music);

    auto clip = eng::AudioClip::Load(SoundDir / "click.wav");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.07f, 0.001f) << "from the converted chunk";

    auto& source = eng::SceneObject::Create("s").AddComponent<eng::AudioSource>();
    source.SetOutput(&music);
    source.SetVolume(0.5f);
    source.SetLoop(true);
    source.SetClip(clip);
    source.Play();
    const int ch = source.Channel();
    ASSERT_GE(ch, 0);
    EXPECT_NE(Mix_Playing(ch), 0);
    // A volume of -1 asks without changing anything. SDL_mixer's full volume is 128, so 0.5 gives
    // 64, and the -6.0206 dB below, a gain of one half, brings it to 32.
    EXPECT_EQ(Mix_Volume(ch, -1), 64);
    mixer.SetFloat("VolumeMusicChannel", -6.0206f);
    EXPECT_EQ(Mix_Volume(ch, -1), 32);

    source.PlayOneShot(early);
    EXPECT_EQ(source.PlayingOneShotCount(), 1) << "a chunk is made on first play";
    source.Stop();
    EXPECT_EQ(Mix_Playing(ch), 0);
    EXPECT_EQ(mixer.PlayingChannelCount(), 0);
}

TEST(AudioDevicePath, TheDeviceClosesWithItsEngineAndOpensForTheNext) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::Engine engine;
        auto& mixer = engine.Service<eng::AudioMixer>();
        if (!mixer.OpenDevice()) GTEST_SKIP() << "no SDL audio here";
        // Declared after the owner, so it is destroyed first and the device is still open
        // throughout its life.
        eng::Engine nested;
        EXPECT_FALSE(nested.Service<eng::AudioMixer>().OpenDevice()) << "one device, one owner";
    }
    int frequency = 0;
    // Mix_QuerySpec returns how many times the device is open; zero proves that the end of the
    // block closed it.
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0) << "closed with its engine";
    eng::Engine engine;
    EXPECT_TRUE(engine.Service<eng::AudioMixer>().OpenDevice());
}

}  // namespace
