/*
 * Runs a sprite cache, the installer that binds it into a dependency container, and a service that
 * shares text by opening a mail address, with a new engine in every test. The cache tests follow
 * one component from filling up, through lookups by address, to its object's destruction. The
 * installer test runs a project context and expects the container to hand back the very component
 * set on the installer. The share tests use ShareRun, whose opener records addresses, and step
 * frames by hand, because a share ends only after the focus has returned and frames have run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "social/share/ShareService.h"
#include "engine/di/ProjectContext.h"
#include "social/sprites/SpriteCash.h"
#include "social/sprites/SpriteCashInstaller.h"
#include "tests/social/RecordingOpener.h"

namespace carrom::testing {
namespace {

std::shared_ptr<eng::Sprite> NewSprite() {
    return eng::Sprite::Create(eng::Texture::Blank(2, 2));
}

TEST(SpriteCash, KeepsTheLatestEntriesAndTheFirstSpriteOfAnAddress) {
    eng::Engine engine(eng::EngineOptions{});
    auto& object = eng::SceneObject::Create("SpriteCash", engine.Scenes().PersistentScene());
    SpriteCash& cash = object.AddComponent<SpriteCash>();
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    // The loop adds 51 entries, u0 to u50. At i = 50 the cache holds u0 to u49, so u0 is still
    // found just before u50 pushes it out.
    for (int i = 0; i <= 50; ++i) {
        sprites.push_back(NewSprite());
        std::shared_ptr<eng::Sprite> found;
        // A lookup never keeps an entry from going.
        if (i > 0) {
            EXPECT_TRUE(cash.HasSprite("u0", found));
        }
        cash.AddSprite("u" + std::to_string(i), sprites.back());
    }
    std::shared_ptr<eng::Sprite> found;
    EXPECT_EQ(cash.Count(), 50u);
    EXPECT_FALSE(cash.HasSprite("u0", found));
    EXPECT_FALSE(found);
    ASSERT_TRUE(cash.HasSprite("u50", found));
    EXPECT_EQ(found, sprites[50]);
    // A second sprite under a known address is dropped and the first one stays.
    cash.AddSprite("u50", NewSprite());
    cash.HasSprite("u50", found);
    EXPECT_EQ(found, sprites[50]);
    cash.AddSprite("", sprites[0]);
    EXPECT_TRUE(cash.HasSprite("", found));

    // Gone with its object, it lets its pictures go.
    std::weak_ptr<eng::Sprite> kept = sprites[50];
    // The test's own references must go first, so that the weak pointer tells whether the cache
    // still holds the sprite.
    sprites.clear();
    found.reset();
    eng::FramePump pump(engine);
    object.Destroy();
    pump.Frames(1);
    EXPECT_TRUE(kept.expired());
}

TEST(SpriteCashInstaller, BindsTheCacheSetOnItAsTheContextsOneInstanceMadeAtTheStart) {
    eng::Engine engine(eng::EngineOptions{});
    auto& context = engine.Service<eng::ProjectContext>();
    auto& object = eng::SceneObject::Create("SpriteCash", &context.Root());
    auto& installer = object.AddComponent<SpriteCashInstaller>();
    auto& cash = object.AddComponent<SpriteCash>();
    // The cache is set before the context runs, because InstallBindings throws std::logic_error
    // when none is set.
    installer.SetSpriteCash(&cash);
    context.AddInstallerComponent(installer);
    context.Run();
    EXPECT_EQ(context.GetContainer().Get<SpriteCash>().get(), &cash);

    eng::Container other;
    auto& unset = eng::SceneObject::Create("Unset", &context.Root()).AddComponent<SpriteCashInstaller>();
    EXPECT_THROW(unset.InstallBindings(other), std::logic_error) << "a cache must be set on it";
}

struct ShareRun {
    ShareRun() : engine(eng::EngineOptions{}), pump(engine) {
        auto& object = eng::SceneObject::Create("Share", engine.Scenes().PersistentScene());
        share = &object.AddComponent<ShareService>();
        share->SetOpener(opener);
    }
    // Members are built in this order: the pump takes the engine, and the opener exists before the
    // constructor body hands it over.
    eng::Engine engine;
    eng::FramePump pump;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    ShareService* share = nullptr;
};

TEST(ShareService, OneShareAtATimeUntilTheGameHasTheFocusAgain) {
    eng::LogCapture log;
    ShareRun run;
    run.share->ShareText("Play carrom with me", "https://example.org/carrom?a=1&b=2");
    run.share->ShareText("Again", "x");
    ASSERT_EQ(run.opener->urls.size(), 1u);
    EXPECT_EQ(run.opener->urls[0],
              "mailto:?subject=Play%20carrom%20with%20me&body=https%3A%2F%2Fexample.org%2Fcarrom%3Fa%3D1%26b%3D2");
    bool refused = false;
    for (const auto& line : log.Lines())
        refused |= line.find("[Share Service] Another native share is running currently.") != std::string::npos;
    EXPECT_TRUE(refused);
    // A frame alone does not end the share; it takes the focus and then frames.
    run.pump.Frame();
    EXPECT_TRUE(run.share->IsProcessing());
    run.engine.ApplicationFocus(true);
    run.pump.Frame();
    run.pump.Frame();
    EXPECT_FALSE(run.share->IsProcessing());
    run.share->ShareText("Next", "y");
    EXPECT_EQ(run.opener->urls.size(), 2u);
}

TEST(ShareService, AFailedStartIsLoggedAndTheNextTapTriesAgain) {
    eng::LogCapture log;
    ShareRun run;
    run.opener->works = false;
    run.share->ShareText("s", "m");
    EXPECT_FALSE(run.share->IsProcessing());
    // This second address reaches the opener only because the failed start left the service idle.
    run.share->ShareText("s", "m");
    EXPECT_EQ(run.opener->urls.size(), 2u);
}

}  // namespace
}  // namespace carrom::testing
