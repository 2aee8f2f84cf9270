/*
 * Runs the tutorial scene with steps that the test ends by hand and checks the order of events,
 * the ids reported to analytics and when the save is marked complete. TutorialRun builds the
 * scene, and its steps and callbacks write into one shared log, so order across them can be
 * compared directly. A step can be ended only after it has started. The rest covers two visual
 * elements of the tutorial and the menu entry that leads to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "menus/tutorial/TutorialController.h"
#include "menus/tutorial/TutorialElements.h"
#include "menus/tutorial/TutorialSceneRoot.h"
#include "tests/foundation/game/AnalyticsRecorder.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

// A step the test ends by hand, logging what the run does with it.
class HandStep final : public TutorialStep {
public:
    void Initialize() override { log->push_back(GetObject().Name() + " init"); }
    eng::Task<> StartAsync(eng::CancellationToken ct) override {
        log->push_back(GetObject().Name() + " start");
        // A fresh source for each start, so a result set before the step has started is lost.
        // Tests must let the step start before they end it.
        done = eng::CompletionSource<>();
        // Cancellation completes the step as if it had ended normally. Without this the coroutine
        // would wait forever once the run is cancelled.
        auto registration = ct.Register([this] { done.TrySetResult(); });
        co_await done.Task();
        // Read only after the wait, so a test has to set it before completing the step.
        if (fail) throw std::runtime_error("step broke");
    }
    void Dispose() override { log->push_back(GetObject().Name() + " dispose"); }
    std::vector<std::string>* log = nullptr;
    eng::CompletionSource<> done;
    bool fail = false;
};

struct TutorialRun {
    // The callback fills the log, the steps and the root while the screen member is being built,
    // so those members must stay declared before it.
    TutorialRun()
        : screen(
              [this](MenuScreen& s, eng::Scene& scene, eng::SceneObject&) {
                  // The root gets its own list of references, while the raw pointers in steps let
                  // the test end each step by hand.
                  std::vector<eng::Ref<TutorialStep>> list;
                  for (const char* name : {"Welcome", "Slider", "Aim", "Final"}) {
                      auto& step = eng::SceneObject::Create(name, scene).AddComponent<HandStep>();
                      step.log = &log;
                      steps.push_back(&step);
                      list.emplace_back(&step);
                  }
                  root = &eng::SceneObject::Create("SceneRoot", scene).AddComponent<TutorialSceneRoot>();
                  root->SetSteps(std::move(list));
                  root->SetUserSaveFile(s.save);
                  root->SetPrepare([this](const ProfileData&) { log.push_back("prepare"); });
                  // Reads the file from disk at the very moment the scene would change, so the log
                  // shows whether the save was written before that and not merely by the end of
                  // the test.
                  root->SetToPreGame([this, &s] {
                      log.push_back(std::string("pre-game, saved complete: ") +
                                    (Reread(s).completeTutorial ? "yes" : "no"));
                  });
              },
              TutorialSceneRoot::SceneName) {}
    // A new file object with default data under the same name sees only what was written, not what
    // the run holds in memory.
    static UserData Reread(MenuScreen& s) {
        UserSaveFile file(UserData{}, s.save->FileName());
        file.Load();
        return file.Data();
    }
    // Ids of the completed steps in the order they were reported. An id that is not an int would
    // make std::get throw and fail the test.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& event : recorder->events)
            if (event.name == "tutorial_step_complete")
                for (const auto& [name, value] : event.values)
                    if (name == "id") ids.push_back(std::get<int>(value));
        return ids;
    }

    std::vector<std::string> log;
    std::vector<HandStep*> steps;
    TutorialSceneRoot* root = nullptr;
    MenuScreen screen;
    // Attached once the screen is built, which is early enough: a completion is reported only
    // after a test has ended a step.
    std::shared_ptr<AnalyticsRecorder> recorder = AnalyticsRecorder::Attach();
};

TEST(TutorialScene, StepsRunInOrderReportTheirIdsAndTheSaveIsMarkedBeforeThePreMatch) {
    TutorialRun run;
    for (HandStep* step : run.steps) {
        // The frame lets the run move on to this step first; otherwise its start would replace the
        // source just completed and the run would hang.
        run.screen.driver.Frame();
        step->done.TrySetResult();
    }
    run.screen.driver.Frames(2);
    EXPECT_EQ(run.log, (std::vector<std::string>{"prepare", "Welcome init", "Welcome start", "Welcome dispose",
                                                 "Slider init", "Slider start", "Slider dispose", "Aim init",
                                                 "Aim start", "Aim dispose", "Final init", "Final start",
                                                 "Final dispose", "pre-game, saved complete: yes"}));
    EXPECT_EQ(run.Ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(run.screen.save->Data().completeTutorial);
}

TEST(TutorialScene, LeavingOnTheWayNeitherSavesNorChangesScenes) {
    TutorialRun run;
    // The first step has already started by the time the screen is built, so it can be ended
    // without a frame in between. The two frames then bring the run to Slider.
    run.steps[0]->done.TrySetResult();
    run.screen.driver.Frames(2);
    // Destroying the root cancels the run while Slider is waiting. The destruction is queued and
    // takes effect in the frames that follow.
    run.screen.engine.QueueDestroy(run.root->GetObject());
    run.screen.driver.Frames(2);
    EXPECT_EQ(run.log.back(), "Slider start") << "the cancelled step is not disposed and nothing follows";
    EXPECT_EQ(run.Ids(), (std::vector<int>{0, 1})) << "the step cut short still reports";
    EXPECT_FALSE(run.screen.save->Data().completeTutorial);
    // Checks the disk as well as the memory above, since either could be marked without the other.
    EXPECT_FALSE(TutorialRun::Reread(run.screen).completeTutorial);
}

TEST(TutorialScene, AFailingStepLeavesTheTutorialIncomplete) {
    TutorialRun run;
    // Set before the step is completed, because completing it lets the step go on to read the
    // flag.
    run.steps[0]->fail = true;
    run.steps[0]->done.TrySetResult();
    run.screen.driver.Frames(2);
    EXPECT_FALSE(run.screen.save->Data().completeTutorial);
    // A failure ends the whole run: the next step is not even initialised.
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "Slider init"), 0);
}

TEST(TutorialElements, SwitchShowsOneLookAndTheAimHandSweepsFromTheStriker) {
    MenuScreen screen([](MenuScreen&, eng::Scene&, eng::SceneObject&) {});
    auto& scene = screen.engine.Scenes().ActiveScene();
    auto& a = eng::SceneObject::Create("A", scene);
    auto& b = eng::SceneObject::Create("B", scene);
    auto& element = eng::SceneObject::Create("Switch", scene).AddComponent<SwitchElement>();
    element.SetObjects({&a}, {&b});
    // True hides the first list and shows the second; false does the opposite.
    element.SetValue(true);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // Switched off behind the element's back, so that setting the same value again would show if
    // it were applied a second time.
    b.SetActive(false);
    element.SetValue(true);
    EXPECT_FALSE(b.ActiveSelf()) << "the same value changes nothing";
    element.SetValue(false);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());

    auto& animatorObject = eng::SceneObject::Create("Aim", scene);
    auto& root = eng::SceneObject::Create("Root", &animatorObject);
    auto& point = eng::SceneObject::Create("Point", &root);
    auto& hand = eng::SceneObject::Create("Hand", &point);
    // Hidden at first, so finding it active later proves that the cycle showed it.
    hand.SetActive(false);
    auto& animator = animatorObject.AddComponent<AimPointAnimator>();
    animator.SetParts(&point, &root, &hand);
    animator.SetOffsets(-2);
    animator.Setup({0, -3, 0}, {0, 1, 0});
    // The object is turned until its own x axis points up the board, which is 90 degrees about z.
    EXPECT_NEAR(animatorObject.GetTransform().EulerAngles().z, 90, 0.01);
    int updates = 0;
    animator.StartCycle([&] { ++updates; });
    // 126 frames, about 2.1 s at 60 frames a second: past the first second without the hand and
    // well into the sweep.
    screen.driver.Frames(int(2.1 * 60));
    EXPECT_TRUE(hand.ActiveSelf()) << "the hand shows after the first second";
    eng::Vec3 direction = animator.Direction();
    // The point moved back along the animator's x, which looks up the board: the drag vector points up.
    EXPECT_GT(direction.y, 0.5f);
    EXPECT_NEAR(direction.x, 0, 0.01);
    EXPECT_GT(updates, 60);
    // Killing the cycle also hides the hand, so nothing is left on the board.
    animator.Kill();
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_FALSE(animator.IsRunning());
}

}  // namespace
}  // namespace carrom::testing

namespace carrom::testing {
namespace {

TEST(TutorialEntry, ShownOnTheMenuOnlyWhileTheTutorialIsNotComplete) {
    for (bool complete : {false, true}) {
        eng::SceneObject* entry = nullptr;
        MenuScreen screen([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
            // Set before the controller exists, so the controller already finds the final value
            // when it starts.
            s.save->Data().completeTutorial = complete;
            entry = &menu_look::TextButton(canvas, "TutorialButton", "Learn to play", menu_look::ButtonStyle::Primary,
                                           {0, 0}, {500, 130})
                         .GetObject();
            // The entry starts hidden, so when it is seen active the controller must have shown
            // it.
            entry->SetActive(false);
            auto& controller =
                eng::SceneObject::Create("TutorialController", &canvas).AddComponent<TutorialController>();
            controller.SetRoot(entry);
            controller.SetUserSaveFile(s.save);
        });
        EXPECT_EQ(entry->ActiveSelf(), !complete);
    }
}

}  // namespace
}  // namespace carrom::testing
