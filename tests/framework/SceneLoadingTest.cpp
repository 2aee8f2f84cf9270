/*
 * Loads small registered scenes through LoadSceneController and checks when the load tasks
 * complete or fail, what progress they report and how a SceneRoot's work begins and ends with its
 * scene. A load advances only with pumped frames: its task completes in the second frame, just
 * before the new scene is activated at that frame's end. The Match scene's root writes to a probe
 * held by the fixture, so its end can be observed after the root itself is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/log/LogCapture.h"
#include "engine/tasks/Frames.h"
#include "engine/ui/Button.h"
#include "framework/extras/ApplicationSupport.h"
#include "framework/extras/DisposableSource.h"
#include "framework/scene/LoadSceneController.h"
#include "framework/scene/SceneButton.h"
#include "framework/scene/SceneLoadException.h"
#include "framework/scene/SceneRoot.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Kept in the fixture and not in the root, so a test can still read it after the root's scene has
// been destroyed.
struct RootProbe {
    int starts = 0;
    bool cancelled = false;
    int disposed = 0;
};

// Exposes the protected destroy token to the tests and leaves traces of its life in the probe.
class ProbeRoot final : public carrom::SceneRoot {
public:
    RootProbe* probe = nullptr;
    eng::CancellationToken Token() const { return DestroyTokenSource().Token(); }

protected:
    eng::Task<> StartAsync() override {
        // Only locals after the first wait: the root may be gone when the wait ends.
        RootProbe* p = probe;
        eng::CancellationToken token = DestroyTokenSource().Token();
        ++p->starts;
        try {
            // The loop has no other exit than the exception thrown by a wait whose token is
            // cancelled. The work therefore lasts as long as the token does, and reaching the
            // catch block proves that the cancellation arrived.
            for (;;) co_await eng::NextFrameAsync(token);
        } catch (const eng::OperationCanceledException&) {
            p->cancelled = true;
        }
    }
};

// Notes what the engine shows at the moment the load's task completes.
eng::Task<> NoteCompletion(eng::Task<> load, eng::Engine& engine, std::string& activeScene) {
    // The line after this wait runs as soon as the load completes, so it records the active scene
    // at that moment and not at the end of the frame.
    co_await std::move(load);
    activeScene = engine.Scenes().ActiveScene().Name();
}

class SceneLoadingTest : public ::testing::Test {
protected:
    SceneLoadingTest() {
        auto& host = eng::SceneObject::Create("ApplicationSupport");
        // The host runs the loader's routines, so it must survive a Single load, which destroys
        // the scene it was created in.
        engine.Scenes().DontDestroyOnLoad(host);
        support = &host.AddComponent<carrom::ApplicationSupport>();
        // The pointer is built from an empty shared_ptr, so it refers to the component without
        // owning it. The component belongs to its scene object and must not be deleted when the
        // loader lets go.
        loader = std::make_shared<carrom::LoadSceneController>(
            std::shared_ptr<carrom::IRoutineRunner>(std::shared_ptr<void>(), support));

        engine.Scenes().Register("Menu", [](eng::Scene& scene) { scene.CreateObject("Title"); });
        engine.Scenes().Register("Match", [this](eng::Scene& scene) {
            auto& root = scene.CreateObject("Root").AddComponent<ProbeRoot>();
            // Set straight after the component is added, because StartAsync uses the probe without
            // a null check.
            root.probe = &probe;
            root.AddDisposable(std::make_shared<carrom::DisposableSource>([this] { ++probe.disposed; }));
            matchRoot = &root;
        });
        // Throws while the scene is being built, to stand for a load that fails halfway, as
        // opposed to a name that was never registered.
        engine.Scenes().Register("Broken", [](eng::Scene&) { throw std::runtime_error("the table art is missing"); });
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::ApplicationSupport* support = nullptr;
    std::shared_ptr<carrom::LoadSceneController> loader;
    RootProbe probe;
    ProbeRoot* matchRoot = nullptr;
};

TEST_F(SceneLoadingTest, NoticeInsideLoadAsyncAndCompletionAtDataLoadedBeforeActivation) {
    int notices = 0;
    auto subscription = loader->OnLoadStart().Subscribe([&] { ++notices; });
    std::vector<float> progress;

    // The notice and the first progress value of 0 are delivered inside this call, before any
    // frame runs.
    auto load = loader->LoadAsync("Menu", eng::LoadSceneMode::Single, [&](float p) { progress.push_back(p); });
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(progress, ElementsAre(0.0f));

    // A placeholder is needed because the first scene's name is empty, so an empty string could
    // not show whether the watcher had run.
    std::string activeAtCompletion = "(not completed)";
    auto watcher = NoteCompletion(std::move(load), engine, activeAtCompletion);
    pump.Frame();  // the engine builds the scene at the end of this frame
    EXPECT_EQ(activeAtCompletion, "(not completed)");
    pump.Frame();                       // progress stands at 0.9 here; activation comes at this frame's end
    EXPECT_EQ(activeAtCompletion, "");  // the first scene was still the active one
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Menu");

    // Straight from 0 to 0.9: reported as 0 and then exactly 1, never down, never twice.
    EXPECT_THAT(progress, ElementsAre(0.0f, 1.0f));
    pump.Frames(3);
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(notices, 1);
    subscription.Dispose();
}

TEST_F(SceneLoadingTest, FailedLoadsReportTheFailureInsteadOfWaitingForEver) {
    eng::LogCapture log;
    struct Case {
        const char* scene;
        const char* reason;
    } cases[] = {{"Nowhere", "not registered"}, {"Broken", "the table art is missing"}};
    // The two cases fail at different points, one because the name is unknown and one while
    // building. Both must end as a SceneLoadException that carries the scene's name and the cause.
    for (auto [scene, reason] : cases) {
        auto load = loader->LoadAsync(scene, eng::LoadSceneMode::Single);
        pump.Frames(2);
        ASSERT_TRUE(load.IsFaulted()) << scene;
        try {
            load.GetResult();
            FAIL() << scene << " loaded";
        } catch (const carrom::SceneLoadException& e) {
            EXPECT_EQ(e.SceneName(), scene);
            EXPECT_THAT(e.what(), HasSubstr(reason));
        }
    }
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "");  // nothing replaced the first scene
}

TEST_F(SceneLoadingTest, AThrowingProgressCallbackFailsTheLoadTask) {
    // The report of 0 made inside the call passes, and the callback throws only on the final 1.
    // The exception ends up in the task and does not escape from the frame pump.
    auto load = loader->LoadAsync("Menu", eng::LoadSceneMode::Single, [](float p) {
        if (p >= 1) throw std::runtime_error("progress bar gone");
    });
    pump.Frames(2);
    EXPECT_TRUE(load.IsFaulted());
    // An explicit null callback is refused by the call itself, while leaving the argument out is
    // allowed, as other tests do.
    EXPECT_THROW(loader->LoadAsync("Menu", eng::LoadSceneMode::Single, nullptr), std::invalid_argument);
}

TEST_F(SceneLoadingTest, TwoLoadsRunSideBySide) {
    auto first = loader->LoadAsync("Menu", eng::LoadSceneMode::Additive);
    auto second = loader->LoadAsync("Match", eng::LoadSceneMode::Additive);
    pump.Frames(2);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // Both loads are additive, so the first scene stays and the total is 1 + 2 = 3.
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 3u);
}

TEST_F(SceneLoadingTest, RootStartsItsWorkAndEndsItWithTheScene) {
    eng::LogCapture log;
    loader->LoadAsync("Match", eng::LoadSceneMode::Single);
    pump.Frames(3);
    EXPECT_EQ(probe.starts, 1);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Debug, "[Match] scene activated."));
    EXPECT_FALSE(probe.cancelled);
    // Counts how often the token fires. The callback runs during cancellation itself, while
    // probe.cancelled turns true only when the root's coroutine resumes in a later frame.
    int tokenCallbacks = 0;
    auto registration = matchRoot->Token().Register([&] { ++tokenCallbacks; });

    loader->LoadAsync("Menu", eng::LoadSceneMode::Single);
    pump.Frames(2);  // the match scene is destroyed at the end of the second frame
    EXPECT_EQ(tokenCallbacks, 1);
    EXPECT_EQ(probe.disposed, 1);
    EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Debug, "[Match] scene deactivated."));
    pump.Frame();  // the root's work sees its token at its next wait
    EXPECT_TRUE(probe.cancelled);
}

TEST_F(SceneLoadingTest, ShutdownCancelsOnceAndLeavesTheReleaseToDestruction) {
    eng::LogCapture log;
    engine.Scenes().LoadSceneImmediate("Match");
    pump.Frame();
    int tokenCallbacks = 0;
    auto registration = matchRoot->Token().Register([&] { ++tokenCallbacks; });

    // Shutdown cancels the token but releases nothing, so the disposable is still untouched after
    // the next frame.
    matchRoot->Shutdown();
    pump.Frame();
    EXPECT_EQ(tokenCallbacks, 1);
    EXPECT_TRUE(probe.cancelled);
    EXPECT_EQ(probe.disposed, 0);

    engine.Scenes().LoadSceneImmediate("Menu");
    // Destroying the root after a shutdown must not fire the token a second time, yet it still has
    // to release what the root holds, exactly once.
    EXPECT_EQ(tokenCallbacks, 1);
    EXPECT_EQ(probe.disposed, 1);
    EXPECT_TRUE(log.Contains("[Match] scene deactivated."));
}

TEST_F(SceneLoadingTest, SceneButtonLoadsItsSceneWhenClicked) {
    eng::Container container;
    container.Bind<carrom::ILoadSceneController>().FromInstance(loader);
    auto& object = eng::SceneObject::Create("PlayButton");
    // The object stays inactive until its scene name is set and the loader is injected, so the
    // button never becomes active without them.
    object.SetActive(false);
    auto& sceneButton = object.AddComponent<carrom::SceneButton>();
    sceneButton.SetScene("Match");
    container.InjectGameObject(object);
    object.SetActive(true);
    // The test adds no Button of its own, so finding one shows that SceneButton brings it along.
    auto* button = object.GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);

    button->OnClick().Invoke();
    pump.Frames(3);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Match");  // the button went with the old scene
    EXPECT_EQ(probe.starts, 1);
}

}  // namespace
