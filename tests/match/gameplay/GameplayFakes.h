#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/Frames.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/ProfileData.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/IGameplayCommunicator.h"
#include "match/gameplay/IClassicScoreView.h"
#include "match/gameplay/IFreestyleScoreView.h"
#include "match/gameplay/IGameTable.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/gameplay/IHintBubbleController.h"
#include "match/gameplay/IHintTextConfig.h"
#include "match/gameplay/IItemDataProvider.h"
#include "match/gameplay/IPlayerView.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/IStartGameMessage.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/ITimerObject.h"
#include "match/table/PuckView.h"

namespace carrom::testing {

// A board of plain piece views; a captured piece is out of play until it is put back.
class FakeTable final : public IGameTable {
public:
    std::string arrangementName = "Arrangement";

    // The scene object holds the view; the table keeps only a pointer, so a piece has to stay
    // alive as long as the table is queried. Pieces are stored in the order they were added,
    // whatever their x, so code that needs them from left to right must sort them itself.
    PuckView& Add(PuckType type, std::string name, float x = 0) {
        auto& object = eng::SceneObject::Create(std::move(name));
        object.GetTransform().SetPosition({x, 0, 0});
        auto& view = object.AddComponent<PuckView>();
        view.SetType(type);
        _pucks.push_back(&view);
        return view;
    }
    // A piece that is not on the board itself, like a side's striker.
    static PuckView& Loose(PuckType type, std::string name) {
        auto& view = eng::SceneObject::Create(std::move(name)).AddComponent<PuckView>();
        view.SetType(type);
        return view;
    }
    // Capturing only marks the piece. Capturing it twice leaves one mark, so a single PutBack
    // brings it into play again, and putting back a piece that was not captured changes nothing.
    void Capture(PuckView& puck) { _captured.insert(&puck); }
    void PutBack(PuckView& puck) { _captured.erase(&puck); }

    // Captured pieces are included here; GetActivePucks is the query that leaves them out.
    std::vector<PuckView*> GetPuckViews(PuckType type) const override {
        std::vector<PuckView*> result;
        for (PuckView* puck : _pucks)
            if (puck->Type() == type) result.push_back(puck);
        return result;
    }
    // The outer loop runs over the pieces, so the result keeps board order and not the order of
    // the requested types. Give each type once, since a repeated type would list its pieces twice.
    // The using declaration after it keeps the base class's other overloads callable, because an
    // override hides them.
    std::vector<PuckView*> GetActivePucks(std::span<const PuckType> types) const override {
        std::vector<PuckView*> result;
        for (PuckView* puck : _pucks)
            for (PuckType type : types)
                if (puck->Type() == type && !_captured.count(puck)) result.push_back(puck);
        return result;
    }
    using IGameTable::GetActivePucks;
    std::string ArrangementName() const override { return arrangementName; }

private:
    std::vector<PuckView*> _pucks;
    std::set<PuckView*> _captured;
};

struct FakeClassicScoreView final : IClassicScoreView {
    int initialized = 0;
    std::optional<QueenState> queen;
    // Starts at -1 so that a view that was not updated differs from one that was told zero pieces.
    int count = -1;
    void Initialize(std::shared_ptr<eng::Sprite>) override { ++initialized; }
    void UpdateView(QueenState queenState, int32_t puckCount) override {
        queen = queenState;
        count = puckCount;
    }
};

struct FakeFreestyleScoreView final : IFreestyleScoreView {
    // Both numbers start at -1, which tells "not called yet" apart from a real total or score of
    // 0.
    int total = -1;
    std::optional<QueenState> queen;
    int points = -1;
    void Initialize(int32_t totalPoints) override { total = totalPoints; }
    void UpdateView(QueenState queenState, int32_t value) override {
        queen = queenState;
        points = value;
    }
};

struct FakeStartMessage final : IStartGameMessage {
    std::string title;
    std::string description;
    int setups = 0;
    // Only the presence of a picture is kept, so a test can tell a setup with an icon from one
    // with null.
    bool hasIcon = false;
    std::vector<std::string> calls;
    void SetTitle(const std::string& text) override { title = text; }
    void SetDescription(const std::string& text) override { description = text; }
    void Setup(std::shared_ptr<eng::Sprite> sprite) override {
        ++setups;
        hasIcon = sprite != nullptr;
    }
    // The two entries lie a frame apart. A caller that awaits this before closing logs show,
    // shown, close; one that does not wait would log close in between.
    eng::Task<> ShowAsync() override {
        calls.push_back("show");
        co_await eng::NextFrameAsync();
        calls.push_back("shown");
    }
    // Finishes without waiting for a frame, so closing adds no delay to the flow under test.
    eng::Task<> CloseAsync() override {
        calls.push_back("close");
        co_return;
    }
};

struct FakeTexts final : IGameTextConfig, IHintTextConfig {
    // Anything but Player gets the opponent's text, including None.
    std::string GetStartText(PlayerType type) const override {
        return type == PlayerType::Player ? "You start" : "Opponent starts";
    }
    std::string ClassicDescriptionText() const override { return "Pocket your colour"; }
    std::string GetFreestyleDescription(int32_t points) const override { return "First to " + std::to_string(points); }
    std::string NeedCoverQueenHint() const override { return "need cover"; }
    std::string CoverQueenHint() const override { return "cover now"; }
    // The fallback is the reverse of GetStartText: here None would get the player's own text.
    std::string GetQueenFailHint(PlayerType type) const override {
        return type == PlayerType::Opponent ? "opponent lost the queen" : "you lost the queen";
    }
};

struct FakeHints final : IHintBubbleController {
    std::vector<ChatData> hints;
    void ShowHint(const ChatData& data) override { hints.push_back(data); }
};

// Remembers which skin names were looked up; the catalogue itself holds no pictures.
struct FakeSkinInfo final : ISkinInfo {
    // Mutable because the lookups are const in the interface yet still have to log what was asked.
    mutable std::vector<std::string> asked;
    std::shared_ptr<eng::Sprite> GetPuckSprite(const std::string& name) const override { return Ask("puck " + name); }
    std::shared_ptr<eng::Sprite> GetStrikerSprite(const std::string& name) const override {
        return Ask("striker " + name);
    }
    std::shared_ptr<eng::Sprite> GetPowerSprite(const std::string& name) const override { return Ask("power " + name); }

private:
    // The kind of picture is put before the name, so a striker and a power skin with the same name
    // stay distinct in the log. The null result sends callers down their path for a missing
    // picture.
    std::shared_ptr<eng::Sprite> Ask(std::string what) const {
        asked.push_back(std::move(what));
        return nullptr;
    }
};

struct FakeItemDataProvider final : IItemDataProvider {
    StrikerParameters GetStrikerParams(const std::string& strikerSkin, const std::string& powerSkin) const override {
        StrikerParameters data;
        // The numbers come from the lengths of the names, so a test can tell which skin fed which
        // field: "StrikerGold" gives a Force of 11 and "Power7" a Time of 6. Swapped arguments
        // would show up at once.
        data.Force = static_cast<int>(strikerSkin.size());
        data.Time = static_cast<int>(powerSkin.size());
        return data;
    }
};

struct FakePlayerView final : IPlayerView {
    std::vector<std::string> calls;
    std::string profileName;
    void Initialize(const ProfileData& profile) override {
        profileName = profile.name.Value();
        calls.push_back("init");
    }
    void SetActive(bool value, bool animate) override {
        // Gives one of four entries, for example "active animated" for true and true, or
        // "inactive" for false and false.
        calls.push_back(std::string(value ? "active" : "inactive") + (animate ? " animated" : ""));
    }
    eng::Vec3 AvatarPosition() const override { return {1, 2, 0}; }
};

// A striker that takes a frame to slide in or out and plays its opponent moves as real tweens.
class FakeStriker final : public IStrikerController {
public:
    std::vector<std::string> calls;
    StrikerParameters data;
    eng::CancellationToken turnToken;
    float aim = 0;
    float slider = 0.5f;
    // Counts moves when their tween is created, not when it ends, so a queued move that has not
    // begun is not counted.
    int movesStarted = 0;

    void Construct(StrikerLine*, SliderView*) override { calls.push_back("construct"); }
    void Initialize() override { calls.push_back("initialize"); }
    eng::Subscription SubscribeRelease(ReleaseHandler handler) override {
        return _onRelease.Subscribe(std::move(handler));
    }
    void SetSprite(std::shared_ptr<eng::Sprite>, std::shared_ptr<eng::Sprite>) override { calls.push_back("sprite"); }
    void SetData(const StrikerParameters& value) override { data = value; }
    const StrikerParameters& Data() const override { return data; }

    // The entry "placed" appears only once the frame wait has returned, so the log shows whether
    // the caller went on before the striker was in place.
    eng::Task<> PlaceStrikerAsync(eng::CancellationToken ct) override {
        calls.push_back("place");
        co_await eng::NextFrameAsync(ct);
        calls.push_back("placed");
    }
    void OnStartTurn(eng::CancellationToken token) override {
        turnToken = token;
        calls.push_back("start turn");
    }
    void OnFinishTurn() override { calls.push_back("finish turn"); }
    eng::Task<> HideAsync(eng::CancellationToken ct) override {
        calls.push_back("hide");
        co_await eng::NextFrameAsync(ct);
    }

    // Only the x part of the direction is animated: from an aim of 0, a direction of {1, 0} ends
    // at 1, and a value in between means the tween was still running or was stopped. The tween
    // reads and writes this object, so the striker must outlive it.
    eng::Tween SetAimDirectionTween(eng::Vec2 direction, float duration) override {
        ++movesStarted;
        calls.push_back("aim");
        return eng::Tweens::To<float>([this] { return aim; }, [this](float v) { aim = v; }, direction.x, duration);
    }
    eng::Tween SetPositionTween(float sliderValue, float duration, bool callOverlapUpdate) override {
        ++movesStarted;
        calls.push_back(callOverlapUpdate ? "slide with overlap" : "slide");
        return eng::Tweens::To<float>([this] { return slider; }, [this](float v) { slider = v; }, sliderValue,
                                      duration);
    }

    PuckView* StrikerView() override { return nullptr; }
    // Passes the slider value through as x, so 0.25 gives {0.25, -3, 0} and a test can recognise
    // its own input.
    eng::Vec3 GetFreePosition(float startSliderValue) override { return {startSliderValue, -3, 0}; }
    void SetPosition(eng::Vec3, bool) override {}

    // Touch input let the striker go and the shot was recorded.
    void Release(PhysicsFramesData frames) { _onRelease.Raise(frames); }
    size_t ReleaseListeners() const { return _onRelease.HandlerCount(); }

private:
    eng::Event<const PhysicsFramesData&> _onRelease;
};

// A countdown that counts the frames' unscaled time.
class FakeTimerObject final : public ITimerObject {
public:
    std::vector<float> setups;
    int pauses = 0;
    int resumes = 0;

    // Starting over also drops a pause left from the previous countdown; otherwise the new one
    // would stay frozen at the old elapsed time.
    void Setup(float seconds) override {
        setups.push_back(seconds);
        _seconds = seconds;
        _start = eng::Time::UnscaledTime();
        _pausedAt.reset();
    }
    // The counter goes up even when the call has no effect. A second pause stores the same frozen
    // time again, and a countdown that has run out is left as it is.
    void Pause() override {
        ++pauses;
        if (!IsFinish()) _pausedAt = Elapsed();
    }
    void Resume() override {
        ++resumes;
        if (!_pausedAt || IsFinish()) return;
        // Moves the start forward so that the paused stretch does not count. With 10 seconds set
        // at time 100, paused at 104 and resumed at 120, the start becomes 116 and the countdown
        // ends at 126.
        _start = eng::Time::UnscaledTime() - *_pausedAt;
        _pausedAt.reset();
    }
    // Also true before the first Setup, because the length is then 0.
    bool IsFinish() const override { return _seconds - Elapsed() <= 0; }
    // Checks IsFinish again as frames pass, so a pause holds the waiter back until the countdown
    // is resumed and runs out.
    eng::Task<> WaitFinishAsync(eng::CancellationToken ct) override {
        co_await TaskExtensions::SafeAsync(eng::WaitUntilAsync([this] { return IsFinish(); }, ct));
    }

private:
    double Elapsed() const { return _pausedAt ? *_pausedAt : eng::Time::UnscaledTime() - _start; }

    double _seconds = 0;
    double _start = 0;
    // Holds the elapsed seconds while paused. It is optional because 0 is a valid value: a
    // countdown can be paused in the frame it was set up.
    std::optional<double> _pausedAt;
};

// Records what the human side sends; the opponent's events are raised by hand.
class FakeCommunicator final : public IGameplayCommunicator {
public:
    std::vector<TurnData> sentShots;

    // Hands out the event itself, so the controller subscribes to the same object on which the
    // test later calls Raise.
    StrikerMoveEvent& OnOpponentStrikerMove() override { return _move; }
    TurnEvent& OnOpponentShot() override { return _shot; }
    ChatEvent& OnOpponentChatMessage() override { return _chat; }
    NoticeEvent& OnOpponentLeave() override { return _leave; }
    NoticeEvent& OnGameFinished() override { return _finished; }
    NoticeEvent& OnConnectionRestoring() override { return _restoring; }
    NoticeEvent& OnConnectionLost() override { return _lost; }
    NoticeEvent& OnConnectionRestored() override { return _restored; }
    void Connect() override {}
    // Striker moves, chat and leaving are accepted and dropped; only shots are recorded.
    void SendStrikerMove(const StrikerMoveData&) override {}
    void SendShot(const TurnData& turnData) override { sentShots.push_back(turnData); }
    void SendChatMessage(const ChatData&) override {}
    void Leave() override {}

private:
    StrikerMoveEvent _move;
    TurnEvent _shot;
    ChatEvent _chat;
    NoticeEvent _leave, _finished, _restoring, _lost, _restored;
};

}  // namespace carrom::testing
