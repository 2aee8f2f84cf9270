/*
 * Writes small real files into a temporary assets folder and loads them through the catalog by
 * key, alias and type. A load queued with LoadAsync completes in the next pumped frame and yields
 * an optional handle, empty if the load failed or was cancelled, while Load answers within the
 * call. Handles to the same key and type share one asset, whose reference count the tests follow
 * through release, copying and scope exit. Templates take a similar path but build scene objects,
 * either at once or in the next frame. The catalog is reached through AssetCatalog::Current(), so
 * an engine is created first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/FontFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tasks/CancellationToken.h"

namespace {

namespace fs = std::filesystem;
using eng::AssetCatalog;
using eng::AssetHandle;
using eng::JsonDoc;
using eng::SceneObject;
using eng::Vec3;

// The size matters: the sprite test expects a texture 40 pixels wide from it.
constexpr const char* SquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#f00"/></svg>)";

// A mono 16-bit WAV of silence.
std::vector<uint8_t> Wav(uint32_t samples, uint32_t rate) {
    std::vector<uint8_t> out;
    // Copies exactly four characters, so each tag must have four; this is why "fmt " carries a
    // trailing space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // WAV numbers are little-endian. For 800 samples the RIFF size is 36 + 1600 = 1636, or 0x664,
    // written as 64 06 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // One channel of 16 bits takes two bytes per sample.
    uint32_t data = samples * 2;
    text("RIFF");
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk with
    // its header, 8 for the data chunk's header, then the samples.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    // Length of the format chunk's body. The fields up to "data" must add up to it: 2 + 2 + 4 + 4
    // + 2 + 2 = 16.
    u32(16);
    // Format 1 is uncompressed PCM; the 1 after it is the number of channels.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
    // mono 16-bit and must change together with it.
    u32(rate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

// A plain struct that the catalog can load as an asset type of its own. The defaults differ from
// the values in settings.json, so a field that was not read shows up in the test.
struct GameSettings {
    std::string mode;
    int rounds = 0;
    float speed = 1;

    // Hands the visitor each key with a reference to its member, which is how the JSON values get
    // in. The keys must match those in the file.
    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("rounds", rounds);
        v("speed", speed);
    }
};

// A fresh assets folder per test, with a file just outside it that no key may reach.
class AssetCatalogTest : public ::testing::Test {
protected:
    AssetCatalogTest() {
        // The process id keeps parallel test processes apart, and the counter separates the
        // fixtures within one process.
        static std::atomic<int> counter{0};
        _base = fs::temp_directory_path() /
                ("carrom-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        root = _base / "assets";
        Write("config/settings.json", R"({"mode": "classic", "rounds": 3, "speed": 1.5})");
        // Ends where the value should start, so the file is found and read but cannot be parsed.
        Write("config/broken.json", R"({"mode": )");
        Write("texts/policy.txt", "Play fair.\n");
        Write("art/square.svg", SquareSvg);
        Write("fonts/face.ttf", "not really a font");
        // 800 samples at 8000 per second give the 0.1 s that the sound test expects.
        auto wav = Wav(800, 8000);
        Write("sounds/tick.wav", std::string(wav.begin(), wav.end()));
        // Four RGBA pixels: red, green, blue, white. The second and the fourth both have full
        // green, so the check of column 1 holds whichever row is counted first.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // Relies on the "art" folder, which writing square.svg above has created.
        eng::Texture::FromPixels(2, 2, pixels)->SavePng(root / "art" / "dot.png");
        std::ofstream(_base / "outside.txt") << "secret";
        catalog.SetRoot(root);
    }
    ~AssetCatalogTest() override {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(_base, ec);
    }

    void Write(const std::string& relative, const std::string& content) {
        fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps the WAV bytes as they are. The temporary stream closes at the end of
        // the statement, so the content is on file before a test reads it.
        std::ofstream(file, std::ios::binary) << content;
    }

    template <class T>
    std::optional<AssetHandle<T>> LoadNow(const std::string& key, eng::CancellationToken token = {}) {
        // Queues the load, runs the one frame it needs and moves the result out. A failed or
        // cancelled load also completes successfully here and shows only as an empty optional, so
        // callers must test the result before using it.
        auto task = catalog.LoadAsync<T>(key, token);
        pump.Frame();
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << key;
        return std::move(task).GetResult();
    }

    // The order of these members matters: the pump takes the engine, and the catalog is looked up
    // once the engine exists. Destruction runs the other way, so the engine goes last.
    eng::Engine engine;
    eng::FramePump pump{engine};
    AssetCatalog& catalog = AssetCatalog::Current();
    fs::path root;

private:
    fs::path _base;
};

TEST_F(AssetCatalogTest, DocumentsAndTextsLoadByPathKeyInTheNextFrame) {
    auto task = catalog.LoadAsync<JsonDoc>("config/settings.json");
    EXPECT_FALSE(task.IsCompleted()) << "loads are never done inside the call";
    EXPECT_EQ(catalog.PendingCount(), 1u);
    pump.Frame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto document = std::move(task).GetResult();
    ASSERT_TRUE(document);
    // Two steps of access: the first * opens the optional, and the handle's -> then reaches the
    // document.
    EXPECT_EQ((*document)->at("mode"), "classic");
    EXPECT_EQ((*document)->begin().key(), "mode") << "members keep their file order";

    auto text = LoadNow<std::string>("texts/policy.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(**text, "Play fair.\n");

    // The same file as above, asked for as another type, so the result is a filled struct instead
    // of a document.
    auto settings = LoadNow<GameSettings>("config/settings.json");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)->mode, "classic");
    EXPECT_EQ((*settings)->rounds, 3);
    // 1.5 has an exact float value, so plain equality is sound.
    EXPECT_EQ((*settings)->speed, 1.5f);

    catalog.RegisterFile("policy", "texts/policy.txt");
    // Load needs no frame, and the earlier handle is still held, so the alias must lead to the
    // very same object.
    auto byAlias = catalog.Load<std::string>("policy");
    ASSERT_TRUE(byAlias);
    EXPECT_EQ(byAlias->Asset(), text->Asset()) << "an alias names the same asset as its path";
}

TEST_F(AssetCatalogTest, PicturesSoundsAndFontsLoad) {
    auto sprite = LoadNow<eng::Sprite>("art/square.svg");
    ASSERT_TRUE(sprite);
    EXPECT_EQ((*sprite)->GetTexture()->Width(), 40);
    // The name comes from the file name, without folder or extension.
    EXPECT_EQ((*sprite)->Name(), "square");
    auto texture = LoadNow<eng::Texture>("art/dot.png");
    ASSERT_TRUE(texture);
    EXPECT_NEAR((*texture)->GetPixel(1, 0).g, 1.0f, 1e-3);
    auto sound = LoadNow<eng::AudioClip>("sounds/tick.wav");
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ((*sound)->Length(), 0.1f);
    // The file holds no real font, yet the load succeeds: this asset type gives the path and
    // leaves the content unread by the test.
    auto font = catalog.Load<eng::FontFile>("fonts/face.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ((*font)->path, (root / "fonts" / "face.ttf").lexically_normal());
}

TEST_F(AssetCatalogTest, HandlesHoldOneReferenceEachAndReleaseOnce) {
    auto first = catalog.Load<std::string>("texts/policy.txt");
    // One handle from the immediate load and one from the queued load: both ways must add to the
    // same count.
    auto second = LoadNow<std::string>("texts/policy.txt");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Asset(), second->Asset()) << "one asset, shared";
    EXPECT_EQ(catalog.ReferenceCount<std::string>("texts/policy.txt"), 2);

    first->Release();
    first->Release();
    EXPECT_EQ(catalog.ReferenceCount<std::string>("texts/policy.txt"), 1) << "releasing twice is harmless";
    EXPECT_EQ(**second, "Play fair.\n") << "the other handle keeps its asset";
    try {
        first->Asset();
        ADD_FAILURE() << "reading a released handle must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The asset handle has been released.");
    }

    // Copying adds no reference. Releasing the copy therefore releases second as well, and with
    // first already released nothing stays loaded.
    AssetHandle<std::string> copy = *second;
    copy.Release();
    EXPECT_TRUE(second->IsReleased()) << "copies share one hold";
    EXPECT_EQ(catalog.LoadedCount(), 0u);

    { auto dropped = catalog.Load<std::string>("texts/policy.txt"); }
    EXPECT_EQ(catalog.ReferenceCount<std::string>("texts/policy.txt"), 0) << "a handle that goes gives back its hold";
}

TEST_F(AssetCatalogTest, FailedLoadsGiveNoAssetOneWarningAndHoldNothing) {
    struct Case {
        std::string key;
        std::string reason;
    } cases[] = {
        {"config/missing.json", "there is no such asset"},
        {"config/broken.json", "parse error"},
        {"../outside.txt", "inside the assets folder"},
        {(root.parent_path() / "outside.txt").string(), "inside the assets folder"},
        {"", "the key is empty"},
    };
    // A new capture per case, so the count of one warning belongs to that key alone. The last
    // three keys are refused for the key itself: two lead out of the root, one by ".." and one as
    // an absolute path, and one is empty.
    for (const auto& c : cases) {
        eng::LogCapture log;
        auto result = LoadNow<JsonDoc>(c.key);
        EXPECT_FALSE(result) << c.key;
        EXPECT_EQ(log.Count(eng::LogLevel::Warn), 1u) << c.key;
        EXPECT_TRUE(log.Contains("The asset \"" + c.key + "\"")) << c.key;
        EXPECT_TRUE(log.Contains(c.reason)) << c.key;
    }
    {
        eng::LogCapture log;
        EXPECT_FALSE(catalog.Load<eng::Texture>("texts/policy.txt")) << "a text is no picture";
        EXPECT_FALSE(LoadNow<eng::Template>("NoSuchPopup"));
        // One warning from the immediate load and one from the queued load, so both ways report a
        // failure once.
        EXPECT_EQ(log.Count(eng::LogLevel::Warn), 2u);
    }
    EXPECT_EQ(catalog.LoadedCount(), 0u) << "a failed load holds no reference";

    eng::LogCapture log;
    // The layer below LoadAsync: the caller gets the operation itself and reads the outcome and
    // error text from it.
    auto raw = catalog.BeginLoad<JsonDoc>("config/missing.json");
    pump.Frame();
    EXPECT_TRUE(raw->IsDone());
    EXPECT_TRUE(raw->Failed());
    EXPECT_EQ(raw->Error(), "there is no such asset");
    EXPECT_FALSE(raw->Handle());
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0u) << "the raw operation leaves reporting to its caller";
}

TEST_F(AssetCatalogTest, ACancelledLoadWaitsItsFrameThenGivesNoAssetAndHoldsNothing) {
    eng::LogCapture log;
    eng::CancellationTokenSource during;
    auto task = catalog.LoadAsync<std::string>("texts/policy.txt", during.Token());
    // Cancelled after the load was queued but before its frame; the call further down passes a
    // token that is cancelled from the start.
    during.Cancel();
    EXPECT_FALSE(task.IsCompleted()) << "the token does not end the wait";
    pump.Frame();
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << "no cancellation error";
    EXPECT_FALSE(std::move(task).GetResult());

    EXPECT_FALSE(LoadNow<std::string>("texts/policy.txt", eng::CancellationToken::Canceled()));
    EXPECT_EQ(catalog.ReferenceCount<std::string>("texts/policy.txt"), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0u);
}

// A template of a card: a root placed at (1, 2) at half size, with a title child.
SceneObject& BuildCard(SceneObject* parent, int* builds) {
    // Counts real builds, so a test can tell an object that was built from a request that was
    // dropped.
    ++*builds;
    auto& card = SceneObject::Create("Card", parent);
    card.GetTransform().SetLocalPosition({1, 2, 0});
    card.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject::Create("Title", &card).GetTransform().SetLocalPosition({0, 0.25f, 0});
    return card;
}

// Compares x and y only, with a small tolerance for the arithmetic of nested transforms; z is not
// checked.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

TEST_F(AssetCatalogTest, TemplatesInstantiateUnderAParentKeepingTheirLocalPlacement) {
    int builds = 0;
    // The builder refers to the local counter and runs at each instantiation, so the counter must
    // outlive the last one.
    catalog.RegisterTemplate("Card", [&](SceneObject* parent) -> SceneObject& { return BuildCard(parent, &builds); });
    catalog.RegisterTemplate("Loose", [](SceneObject*) -> SceneObject& {
        auto& loose = SceneObject::Create("Loose");  // ignores the parent it is given
        loose.GetTransform().SetLocalPosition({3, 0, 0});
        return loose;
    });
    auto& holder = SceneObject::Create("Holder");
    // The offset and scale make local and world placement differ: a child at local (1, 2) lands at
    // (10 + 2 * 1, 0 + 2 * 2) = (12, 4).
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalScale({2, 2, 1});

    SceneObject& now = catalog.Instantiate("Card", &holder);
    EXPECT_EQ(now.Parent(), &holder);
    ExpectNear(now.GetTransform().LocalPosition(), {1, 2, 0}, "local placement kept");
    ExpectNear(now.GetTransform().Position(), {12, 4, 0}, "and placed through the parent");
    ASSERT_NE(now.FindChild("Title"), nullptr);
    EXPECT_TRUE(now.ActiveInHierarchy());

    auto later = catalog.InstantiateAsync("Card", &holder);
    EXPECT_FALSE(later.IsCompleted());
    // Still only the first card: the queued one is built in its frame, not in the call.
    EXPECT_EQ(holder.ChildCount(), 1u);
    pump.Frame();
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    eng::Ref<SceneObject> instance = later.GetResult();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Parent(), &holder);
    ExpectNear(instance->GetTransform().LocalPosition(), {1, 2, 0}, "async instance");

    // With true the template's (1, 2) is taken as a world position. Under this holder that means a
    // local position of ((1 - 10) / 2, 2 / 2) = (-4.5, 1).
    SceneObject& world = catalog.Instantiate("Card", &holder, true);
    ExpectNear(world.GetTransform().Position(), {1, 2, 0}, "world placement kept when asked");

    SceneObject& loose = catalog.Instantiate("Loose", &holder);
    EXPECT_EQ(loose.Parent(), &holder) << "moved under the parent";
    ExpectNear(loose.GetTransform().LocalPosition(), {3, 0, 0}, "loose local placement");

    auto loaded = catalog.Load<eng::Template>("Card");
    ASSERT_TRUE(loaded);
    SceneObject& clone = (*loaded)->Instantiate(&holder);
    EXPECT_EQ(clone.Parent(), &holder);
    // The immediate, the queued, the world-placed and the cloned card make four; "Loose" has its
    // own builder and does not count.
    EXPECT_EQ(builds, 4);
}

TEST_F(AssetCatalogTest, InstantiationFailuresAndAParentThatGoesMeanwhile) {
    int builds = 0;
    catalog.RegisterTemplate("Card", [&](SceneObject* parent) -> SceneObject& { return BuildCard(parent, &builds); });
    EXPECT_THROW(
        catalog.RegisterTemplate("Card", [&](SceneObject* p) -> SceneObject& { return BuildCard(p, &builds); }),
        std::invalid_argument);
    try {
        catalog.Instantiate("Nope");
        ADD_FAILURE() << "an unknown template must throw";
    } catch (const eng::AssetLoadError& e) {
        EXPECT_STREQ(e.what(), "No template is registered under the key \"Nope\".");
    }
    auto unknown = catalog.InstantiateAsync("Nope");
    // Unlike the immediate call, which throws, the queued one carries the error in its task.
    pump.Frame();
    EXPECT_TRUE(unknown.IsFaulted());

    auto& doomed = SceneObject::Create("Doomed");
    auto orphan = catalog.InstantiateAsync("Card", &doomed);
    // The parent goes before the frame in which the card would be built, so the request must be
    // dropped with it.
    engine.DestroyImmediate(doomed);
    pump.Frames(3);
    EXPECT_FALSE(orphan.IsCompleted()) << "dropped: never resumed for a parent that is gone";
    EXPECT_EQ(builds, 0) << "and nothing was built";
    EXPECT_EQ(catalog.PendingCount(), 0u);

    SceneObject& card = catalog.Instantiate("Card");
    eng::Ref<SceneObject> handle(card);
    EXPECT_TRUE(catalog.ReleaseInstance(handle));
    pump.Frame();
    EXPECT_FALSE(handle) << "released instances are destroyed at the end of the frame";
    eng::LogCapture log;
    // Created directly and not by the catalog, so it is refused with false and one warning.
    EXPECT_FALSE(catalog.ReleaseInstance(eng::Ref<SceneObject>(SceneObject::Create("Stranger"))));
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 1u);
}

TEST_F(AssetCatalogTest, TheDefaultRootIsTheAssetsFolderBesideTheExecutable) {
    // Both sides are made canonical, so that symbolic links or differently written paths to the
    // same folder compare equal.
    EXPECT_EQ(fs::weakly_canonical(AssetCatalog::DefaultRoot()),
              fs::weakly_canonical(fs::path(CARROM_BINARY_DIR) / "bin" / "assets"));
    EXPECT_EQ(catalog.Root(), root) << "tests point it elsewhere";
}

struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Suspends with the guard in its frame, so the flags tell a coroutine that was resumed from one
// that was destroyed while waiting.
eng::Task<> AwaitLoad(AssetCatalog* catalog, bool* resumed, bool* frameDestroyed) {
    FrameGuard guard{frameDestroyed};
    co_await catalog->LoadAsync<std::string>("texts/policy.txt");
    *resumed = true;
}

TEST(AssetCatalogLifetime, LoadsStillPendingWhenTheEngineEndsAreDropped) {
    bool resumed = false, frameDestroyed = false;
    // Outlives the engine in the inner block. As the task is still held when the flags are read, a
    // destroyed frame must come from the engine's end and not from the task going away.
    eng::Task<> task;
    {
        eng::Engine engine;
        auto& catalog = AssetCatalog::Current();
        // The file need not exist here, because no frame is pumped and the load does not get to
        // run.
        catalog.SetRoot(fs::temp_directory_path());
        task = AwaitLoad(&catalog, &resumed, &frameDestroyed);
    }
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
