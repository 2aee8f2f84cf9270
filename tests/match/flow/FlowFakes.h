/*
 * Provides the replay, animations, popups, texts, navigation, sound and saving a match needs, in
 * forms a test can script and inspect. ScriptedReplay and FakePucksAnimation work on the same
 * RuleSetRig, one taking pieces off the table and the other putting them back; the rest mostly
 * record or count calls. Waits last a single frame or until the test completes them, so timing
 * follows from the frames a test pumps.
 */
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/scene/SceneRoot.h"
#include "framework/sound/ISoundController.h"
#include "match/flow/IGameFlowTextConfig.h"
#include "match/flow/IGameLeavePopups.h"
#include "match/flow/IGameMessagePopup.h"
#include "match/flow/IPucksAnimation.h"
#include "match/flow/ISceneNavigator.h"
#include "match/flow/IShotReplay.h"
#include "tests/match/gameplay/RuleSetRig.h"

namespace carrom::testing {

// Replays the scripted shots one after another: each puts its named pieces into the pocketed list and
// takes them off the board, a frame later. A shot named "throw" fails the replay.
class ScriptedReplay final : public IShotReplay {
public:
    // Keeps a reference only, so the rig has to outlive the replay.
    explicit ScriptedReplay(RuleSetRig& rig) : _rig(rig) {}

    // Used up from the front. An empty inner list is a valid shot that pockets nothing and still
    // takes its frame.
    std::deque<std::vector<std::string>> shots;
    // Goes up as a shot begins, before its frame has passed, so a test can stop while the replay
    // is still under way.
    int played = 0;

    eng::Task<> WaitPlay(PhysicsFramesData, eng::CancellationToken ct) override {
        // Calling front on an empty deque is undefined, so a script that is too short fails with a
        // clear message instead.
        if (shots.empty()) throw std::logic_error("no scripted shot left");
        std::vector<std::string> shot = shots.front();
        shots.pop_front();
        ++played;
        if (shot == std::vector<std::string>{"throw"}) throw std::runtime_error("replay broke");
        for (const auto& name : shot) {
            PuckView* puck = _rig.Find(name);
            if (!puck) throw std::invalid_argument("no piece " + name);
            // Model and table are changed together and before the wait below. Cancelling during
            // that frame therefore leaves the piece both listed as pocketed and off the board.
            _rig.model->PocketPucks.emplace_back(puck);
            _rig.table->Capture(*puck);
        }
        co_await eng::NextFrameAsync(ct);
    }

private:
    RuleSetRig& _rig;
};

// Returned pieces come back onto the board; each step takes a frame.
class FakePucksAnimation final : public IPucksAnimation {
public:
    explicit FakePucksAnimation(RuleSetRig& rig) : _rig(rig) {}

    std::vector<std::string> calls;

    eng::Task<> AnimateApply(eng::CancellationToken ct) override {
        calls.push_back("apply");
        co_await eng::NextFrameAsync(ct);
    }
    eng::Task<> AnimateReturn(eng::CancellationToken ct) override {
        calls.push_back("return");
        // The list may hold empty entries, so each is checked before use. The pieces are back
        // before the frame passes, even if the wait is then cancelled.
        for (const auto& puck : _rig.model->GetAllReturnPucks())
            if (puck) _rig.table->PutBack(*puck);
        co_await eng::NextFrameAsync(ct);
    }

private:
    RuleSetRig& _rig;
};

// Takes a frame to appear and none to close.
class FakeMessagePopup final : public IGameMessagePopup {
public:
    std::vector<std::string> calls;

    void Setup(const std::string& title, const std::string& description, GameMessageColor color) override {
        // Joins the parts with bars, so an empty description shows as two in a row: "You
        // win||default".
        calls.push_back(title + "|" + description + (color == GameMessageColor::Alert ? "|alert" : "|default"));
    }
    void SetActive(bool active) override { calls.push_back(active ? "active" : "inactive"); }
    eng::Task<> ShowAsync() override {
        calls.push_back("show");
        // Takes no token, so a popup that has begun to show gets to "shown" even after the scene
        // is cancelled, as long as frames go on.
        co_await eng::NextFrameAsync();
        calls.push_back("shown");
    }
    eng::Task<> CloseAsync() override {
        calls.push_back("close");
        co_return;
    }
};

struct FakeFlowTexts final : IGameFlowTextConfig {
    std::string FoulTitle() const override { return "Foul"; }
    std::string GetFoulText(FoulType type) const override {
        // Any foul other than the striker gets the second text.
        return type == FoulType::Striker ? "striker pocketed" : "last piece before the queen";
    }
    std::string GetWinnerText(PlayerType type) const override {
        return type == PlayerType::Player ? "You win" : "Opponent wins";
    }
};

// The leave popup stays until the test closes it.
class FakeLeavePopups final : public IGameLeavePopups {
public:
    std::vector<std::string> calls;
    // Completing it lets the leave popup finish. It is a single source, so a popup shown after
    // that would close at once.
    eng::CompletionSource<> leaveClosed;

    eng::Task<> ShowGameLeaveOpponentPopupAsync(eng::CancellationToken) override {
        calls.push_back("opponent left");
        co_return;
    }
    eng::Task<> ShowGameLeavePopupWithResultAsync() override {
        calls.push_back("leave");
        co_await leaveClosed.Task();
        calls.push_back("leave closed");
    }
};

struct FakeNavigator final : ISceneNavigator {
    int toMainMenu = 0;
    int toWin = 0;
    void ToMainMenu() override { ++toMainMenu; }
    void ToWin() override { ++toWin; }
};

struct FakeSound final : ISoundController {
    std::vector<const AudioModel*> played;
    void Play(const AudioModel& model, float volume) override {
        // Records full-volume plays only, so a test that compares this list checks the volume as
        // well. Models are told apart by address, not by content.
        if (volume == 1.0f) played.push_back(&model);
    }
    void Stop(const AudioModel&) override {}
    void StopAll() override {}
    void Mute() override {}
    void Unmute() override {}
    void MuteMusic() override {}
    void UnmuteMusic() override {}
};

// Counts saves instead of writing them.
class CountingUserSaveFile final : public UserSaveFile {
public:
    int saves = 0;
    // The data stays in memory, so tests can read the statistics along with the number of saves.
    void Save() override { ++saves; }
};

// A scene root with nothing to start, whose token the test hands to the loop.
class TestSceneRoot final : public SceneRoot {
public:
    eng::CancellationToken Token() const { return DestroyTokenSource().Token(); }

protected:
    eng::Task<> StartAsync() override { co_return; }
};

}  // namespace carrom::testing
