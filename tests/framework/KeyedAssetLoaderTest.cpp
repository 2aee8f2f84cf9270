/*
 * Checks loading assets by text key through handlers that own one catalog reference apiece. A load
 * finishes in a later frame and yields a handler, or null when it was cancelled or failed;
 * releasing, disposing or dropping the handler returns the reference. The tests step frames by
 * hand and watch the catalog's reference count. The last two tests cover the container binding of
 * the loader and the conversion of file paths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/assets/AssetHandler.h"
#include "framework/assets/AssetLoaderExtension.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/assets/AssetsInstaller.h"
#include "framework/assets/KeyedAssetLoader.h"

using ::testing::HasSubstr;

namespace {

using Handler = std::shared_ptr<carrom::IAssetHandler<eng::Template>>;

// The catalog reference is taken from the current engine, so the engine member has to stay ahead
// of it. Tests call through the interface, as users of the loader do.
struct KeyedAssetLoaderTest : ::testing::Test {
    KeyedAssetLoaderTest() {
        catalog.RegisterTemplate("cards/chest", [](eng::SceneObject* parent) -> eng::SceneObject& {
            return eng::SceneObject::Create("ChestCard", parent);
        });
    }
    // Shows how many references are held on the one registered template, which is how the tests
    // notice a leak or a double release.
    int References() { return catalog.ReferenceCount<eng::Template>("cards/chest"); }

    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::AssetCatalog& catalog = eng::AssetCatalog::Current();
    carrom::KeyedAssetLoader keyed;
    carrom::IAssetLoader& loader = keyed;
};

TEST_F(KeyedAssetLoaderTest, TwoLoadsOfOneKeyGiveTwoHandlersReleasedApart) {
    auto first = loader.LoadAsync<eng::Template>("cards/chest", "Chests", eng::CancellationToken::None());
    // This overload takes no group. Both loads are still pending together, yet each must end with
    // its own handler and its own reference.
    auto second = loader.LoadAsync<eng::Template>("cards/chest", eng::CancellationToken::None());
    EXPECT_FALSE(first.IsCompleted()) << "loads end in a later frame";
    pump.Frame();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    Handler a = first.GetResult();
    Handler b = second.GetResult();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(References(), 2);

    a->ReleaseAsset();
    // The repeated call must not count again, or it would take away the reference that the other
    // handler still holds.
    a->ReleaseAsset();
    EXPECT_EQ(References(), 1) << "a handler releases at most once";
    EXPECT_EQ(b->Asset()->Instantiate().Name(), "ChestCard") << "the other handler's asset stays usable";
    try {
        a->Asset();
        FAIL() << "a released asset cannot be read";
    } catch (const std::logic_error& e) {
        // The message carries the key and the group given at loading; the type is the literal
        // letter T.
        EXPECT_STREQ(e.what(), "Attempt to get a released asset. Type: T, Id:cards/chest, Group: Chests");
    }
    b->Dispose();
    EXPECT_EQ(References(), 0);
}

TEST_F(KeyedAssetLoaderTest, ACancelledLoadRunsToItsEndAndHoldsNothing) {
    eng::CancellationTokenSource source;
    // The token is still live when the load starts, so the cancellation falls between the request
    // and its completion.
    auto load = loader.LoadAsync<eng::Template>("cards/chest", source.Token());
    source.Cancel();
    EXPECT_FALSE(load.IsCompleted()) << "the token does not end the wait";
    pump.Frame();
    ASSERT_TRUE(load.IsCompletedSuccessfully()) << "no cancellation error";
    EXPECT_EQ(load.GetResult(), nullptr);
    // A load that completes after cancellation has to give back what it fetched, since the caller
    // receives no handler to release it with.
    EXPECT_EQ(References(), 0);

    // A token cancelled beforehand takes the same course: the task ends normally with null.
    auto already = loader.LoadAsync<eng::Template>("cards/chest", eng::CancellationToken::Canceled());
    pump.Frame();
    EXPECT_EQ(already.GetResult(), nullptr);
    EXPECT_EQ(References(), 0);
}

TEST_F(KeyedAssetLoaderTest, AFailedLoadWarnsAndGivesNothing) {
    eng::LogCapture log;
    auto load = loader.LoadAsync<eng::Template>("cards/missing", "Chests", eng::CancellationToken::None());
    pump.Frame();
    // The failure shows up as a warning and a null result, not as a failed task, so callers must
    // check for null.
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(load.GetResult(), nullptr);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Warn,
                             "Error during loading asset. AssetId: cards/missing, AssetGroup: Chests, Type: T, "
                             "ErrorMessage: "));
    EXPECT_EQ(catalog.LoadedCount(), 0u);
}

TEST_F(KeyedAssetLoaderTest, ADroppedHandlerGivesItsAssetBack) {
    auto load = loader.LoadAsync<eng::Template>("cards/chest", eng::CancellationToken::None());
    pump.Frame();
    Handler handler = load.GetResult();
    ASSERT_EQ(References(), 1);
    handler.reset();
    // The finished task keeps a shared pointer to the handler as well, so the reference returns to
    // the catalog after both owners are gone.
    load = {};
    EXPECT_EQ(References(), 0);
}

TEST_F(KeyedAssetLoaderTest, AnAssetReferenceLoadsByItsTextKeyOnly) {
    auto byReference = carrom::AssetLoaderExtension::LoadAsync<eng::Template>(
        loader, carrom::AssetReference(std::string("cards/chest")), eng::CancellationToken::None());
    pump.Frame();
    EXPECT_NE(byReference.GetResult(), nullptr);
    // A reference holding the integer 7 fails the cast to text. The exception leaves the call
    // itself, without a frame or a task in between.
    EXPECT_THROW(carrom::AssetLoaderExtension::LoadAsync<eng::Template>(loader, carrom::AssetReference(std::any(7)),
                                                                        eng::CancellationToken::None()),
                 std::bad_any_cast);
}

TEST(AssetsInstaller, BindsANewKeyedLoaderForEveryInjection) {
    eng::Engine engine;
    eng::Container container;
    carrom::AssetsInstaller().InstallBindings(container);
    auto first = container.Get<carrom::IAssetLoader>();
    EXPECT_NE(dynamic_cast<carrom::KeyedAssetLoader*>(first.get()), nullptr);
    // Two requests give different loaders, so the binding is not a shared single instance.
    EXPECT_NE(first, container.Get<carrom::IAssetLoader>());

    eng::Container other;
    try {
        // The cast makes a value that the installer has no case for. Its number ends up in the
        // message.
        carrom::AssetsInstaller(static_cast<carrom::RemoteAssetsSystem>(3)).InstallBindings(other);
        FAIL() << "an unknown asset system";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Undefined assets control system: 3");
    }
}

TEST(AssetsHelper, PathsInsideTheAssetsFolderBecomeAssetPaths) {
    eng::Engine engine;
    // The root is the folder that the helper replaces with Assets in the paths below.
    eng::AssetCatalog::Current().SetRoot("/game/data");
    EXPECT_EQ(carrom::AssetsHelper::AbsolutePathToAssetPath("/game/data/popups/quit.json"), "Assets/popups/quit.json");
    // Backslashes are turned into slashes before the root is compared, so this form matches too.
    EXPECT_EQ(carrom::AssetsHelper::AbsolutePathToAssetPath("\\game\\data\\art\\board.svg"), "Assets/art/board.svg");
    // A path outside the root comes back unchanged.
    EXPECT_EQ(carrom::AssetsHelper::AbsolutePathToAssetPath("/elsewhere/file"), "/elsewhere/file");
    // The parts are joined first and the result is then converted like a single absolute path.
    EXPECT_EQ(carrom::AssetsHelper::CombinePaths({"/game/data", "sounds", "click.wav"}), "Assets/sounds/click.wav");
    EXPECT_EQ(carrom::AssetsHelper::GetAssetFileName(eng::SceneObject::Create("QuitPopup")), "QuitPopup");
}

}  // namespace
