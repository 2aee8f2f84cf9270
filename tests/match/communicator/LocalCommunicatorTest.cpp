/*
 * Drives LocalCommunicator from both ends: tests post turn events on the gameplay bus or call its
 * Invoke methods, then look at what the fakes recorded and what subscribed listeners heard. A
 * start event for the opponent is passed to the AI; an applied turn goes to the chat controller,
 * whose later answer comes back through OnOpponentChatMessage. Disposing has to cut both paths,
 * even for an answer still pending. The TurnMessages tests need no communicator and check the
 * message factories and a JSON round trip.
 */
#include "match/communicator/LocalCommunicator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/json/PlainJson.h"
#include "engine/tasks/CompletionSource.h"
#include "framework/core/GameplayEventBus.h"
#include "match/communicator/IAiPredictionController.h"
#include "match/communicator/ILocalChatController.h"
#include "match/gameplay/ApplyTurnEvent.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StartPlayerTurnEvent.h"

namespace carrom {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records starts instead of playing, and keeps each token so that a test can compare it with the
// one posted in the event.
struct FakeAi final : IAiPredictionController {
    LocalCommunicator* communicator = nullptr;
    std::vector<eng::CancellationToken> starts;
    void Initialize(LocalCommunicator& local) override { communicator = &local; }
    void StartAI(eng::CancellationToken ct) override { starts.push_back(ct); }
};

// Answers each turn when the test says so.
struct FakeChat final : ILocalChatController {
    std::vector<TurnInfo> asked;
    // Every request gets the task of this one source until a test assigns another. Once it is
    // completed, a later request would be answered at once, so a test that needs a second pending
    // answer replaces it first.
    eng::CompletionSource<std::optional<ChatData>> answer;
    eng::Task<std::optional<ChatData>> GetChatReactionAsync(TurnInfo turnInfo, eng::CancellationToken) override {
        asked.push_back(std::move(turnInfo));
        return answer.Task();
    }
};

class LocalCommunicatorTest : public ::testing::Test {
protected:
    LocalCommunicatorTest() {
        human = &eng::SceneObject::Create("Human").AddComponent<PlayerController>();
        human->SetPlayerType(PlayerType::Player);
        opponent = &eng::SceneObject::Create("Opponent").AddComponent<PlayerController>();
        opponent->SetPlayerType(PlayerType::Opponent);
        // Has to run before a test posts anything: this call hands the communicator to the AI, as
        // the first test checks.
        communicator->Initialize();
        chatSubscription =
            communicator->OnOpponentChatMessage().Subscribe([this](const ChatData& data) { chats.push_back(data); });
    }
    ~LocalCommunicatorTest() override {
        // The body runs while the bus and the fakes are still alive. One test has already disposed
        // the communicator by then, so Dispose has to tolerate a second call.
        chatSubscription.Dispose();
        communicator->Dispose();
    }

    eng::Engine engine;
    eng::FramePump pump{engine};
    std::shared_ptr<GameplayEventBus> bus = std::make_shared<GameplayEventBus>();
    std::shared_ptr<FakeAi> ai = std::make_shared<FakeAi>();
    std::shared_ptr<FakeChat> chat = std::make_shared<FakeChat>();
    // Member initialisers run in declaration order, so the bus, the chat and the AI must stay
    // above this line; otherwise it would be built from pointers not yet constructed.
    std::shared_ptr<LocalCommunicator> communicator = std::make_shared<LocalCommunicator>(bus, chat, ai);
    PlayerController* human = nullptr;
    PlayerController* opponent = nullptr;
    eng::Subscription chatSubscription;
    // Declared after chatSubscription and so destroyed before it. The destructor's explicit
    // Dispose keeps the callback from outliving the list it writes to.
    std::vector<ChatData> chats;
};

TEST_F(LocalCommunicatorTest, OnlyTheOpponentsTurnStartsTheOpponent) {
    EXPECT_EQ(ai->communicator, communicator.get());
    eng::CancellationTokenSource gameplay;
    bus->Post(StartPlayerTurnEvent(human, gameplay.Token()));
    EXPECT_THAT(ai->starts, IsEmpty());
    bus->Post(StartPlayerTurnEvent(opponent, gameplay.Token()));
    ASSERT_EQ(ai->starts.size(), 1u);
    // The AI gets the very token of the event, so cancelling the gameplay reaches a running AI
    // turn as well.
    EXPECT_EQ(ai->starts[0], gameplay.Token());
}

TEST_F(LocalCommunicatorTest, AnAppliedTurnMayBringTheOpponentsReaction) {
    bus->Post(ApplyTurnEvent(TurnInfo(), {}));
    // The chat is asked within Post, but nothing is published while its answer is pending.
    ASSERT_EQ(chat->asked.size(), 1u);
    EXPECT_THAT(chats, IsEmpty());

    ChatData reaction = ChatData::From("Nice try");
    reaction.playerType = PlayerType::Opponent;
    chat->answer.TrySetResult(std::optional<ChatData>(reaction));
    // No frame is pumped, so the message has to be delivered inside TrySetResult.
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].text, "Nice try");
    EXPECT_EQ(chats[0].playerType, PlayerType::Opponent);

    // With nothing to say the opponent stays silent.
    chat->answer = {};
    // The fresh source set above keeps this request pending. Its empty answer must add nothing, so
    // the count stays at the one message from before.
    bus->Post(ApplyTurnEvent(TurnInfo(), {}));
    chat->answer.TrySetResult(std::nullopt);
    EXPECT_EQ(chats.size(), 1u);
}

TEST_F(LocalCommunicatorTest, ADisposedCommunicatorHearsAndSaysNothing) {
    // Leaves a request in flight across Dispose. The answer set afterwards must be dropped, or the
    // horns emoji would land in chats.
    bus->Post(ApplyTurnEvent(TurnInfo(), {}));
    communicator->Dispose();
    chat->answer.TrySetResult(std::optional<ChatData>(ChatData::From(EmojiType::Horns)));
    EXPECT_THAT(chats, IsEmpty());

    bus->Post(StartPlayerTurnEvent(opponent, {}));
    bus->Post(ApplyTurnEvent(TurnInfo(), {}));
    EXPECT_THAT(ai->starts, IsEmpty());
    // The one request dates from before Dispose; the second applied turn must not add another.
    EXPECT_EQ(chat->asked.size(), 1u);
}

TEST_F(LocalCommunicatorTest, TheOpponentsNewsReachesItsListenersInOrder) {
    // One log for four streams, so it shows the order between the streams as well as between two
    // listeners of the same one.
    std::vector<std::string> heard;
    auto first = communicator->OnOpponentShot().Subscribe(
        [&](const TurnData& t) { heard.push_back("first " + std::to_string(static_cast<int>(t.reason))); });
    auto second = communicator->OnOpponentShot().Subscribe([&](const TurnData&) { heard.push_back("second"); });
    auto moves = communicator->OnOpponentStrikerMove().Subscribe(
        [&](const StrikerMoveData& m) { heard.push_back("move " + std::to_string(m.sliderValue)); });
    auto leave = communicator->OnOpponentLeave().Subscribe([&] { heard.push_back("leave"); });

    communicator->InvokeOpponentStrikerMove(StrikerMoveData::CreateSlider(0.25f, 1));
    communicator->InvokeOpponentShot(TurnData(FinishTurnReason::Timeout));
    communicator->InvokeOpponentLeave();
    // std::to_string prints a float with six decimals, hence "0.250000", and Timeout has the
    // number 2. The two shot listeners are heard in the order they subscribed.
    EXPECT_THAT(heard, ElementsAre("move 0.250000", "first 2", "second", "leave"));

    // After these calls the same invocations must leave the log at its four entries.
    for (auto* s : {&first, &second, &moves, &leave}) s->Dispose();
    communicator->InvokeOpponentShot(TurnData(FinishTurnReason::Move));
    communicator->InvokeOpponentLeave();
    EXPECT_EQ(heard.size(), 4u);

    // What the human side sends stays on this device.
    communicator->SendShot(TurnData(FinishTurnReason::Move));
    communicator->SendChatMessage(ChatData::From(EmojiType::Smiley));
    communicator->SendStrikerMove(StrikerMoveData::CreateDirection({0, 1}, 1));
    communicator->Connect();
    communicator->Leave();
    EXPECT_EQ(heard.size(), 4u);
    // chatSubscription is still active here, so an echo of the smiley sent above would show up.
    EXPECT_THAT(chats, IsEmpty());
}

TEST(TurnMessages, EachMessageCarriesOnlyItsOwnValues) {
    TurnData timeout(FinishTurnReason::Timeout);
    EXPECT_EQ(timeout.reason, FinishTurnReason::Timeout);
    EXPECT_THAT(timeout.physicsFramesData.frames, IsEmpty());
    EXPECT_FALSE(timeout.mirrored);

    StrikerMoveData slide = StrikerMoveData::CreateSlider(0.7f, 0.3f);
    EXPECT_EQ(slide.type, StrikerMoveType::Slider);
    EXPECT_FLOAT_EQ(slide.sliderValue, 0.7f);
    // A slider move leaves the direction at zero, and a direction move below leaves the slider
    // value at zero, so the type tells a reader which field counts.
    EXPECT_EQ(slide.direction, (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(slide.duration, 0.3f);

    StrikerMoveData aim = StrikerMoveData::CreateDirection({0.6f, 0.8f}, 0.5f);
    EXPECT_EQ(aim.type, StrikerMoveType::Direction);
    EXPECT_EQ(aim.direction, (eng::Vec2{0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(aim.sliderValue, 0);

    ChatData emoji = ChatData::From(EmojiType::Winky);
    EXPECT_TRUE(emoji.IsEmoji());
    EXPECT_TRUE(emoji.text.empty());
    // The factory sets no sender. Whoever sends the message has to fill in playerType, as the
    // reaction test above does by hand.
    EXPECT_EQ(emoji.playerType, PlayerType::None);
    EXPECT_FALSE(ChatData::From("Hmm").IsEmoji());
}

TEST(TurnMessages, ATurnTravelsAsPlainJsonAndBack) {
    TurnData sent(FinishTurnReason::Timeout);
    // One frame with one puck is the smallest turn that takes both nested lists through the
    // conversion.
    sent.physicsFramesData.frames.emplace_back();
    sent.physicsFramesData.frames[0].pucks.emplace_back("w3", 1.5f, -2.0f, 0.25f);
    std::string text = eng::PlainJson::ToJson(sent);

    TurnData received;
    eng::PlainJson::FromJsonOverwrite(received, text);
    EXPECT_EQ(received.reason, FinishTurnReason::Timeout);
    ASSERT_EQ(received.physicsFramesData.frames.size(), 1u);
    ASSERT_EQ(received.physicsFramesData.frames[0].pucks.size(), 1u);
    EXPECT_EQ(received.physicsFramesData.frames[0].pucks[0].id, "w3");
    EXPECT_FLOAT_EQ(received.physicsFramesData.frames[0].pucks[0].y, -2.0f);
    // Pins the text form, which the round trip alone would not: the reason travels as a number, so
    // renumbering FinishTurnReason changes what a message means to its reader.
    EXPECT_NE(text.find("\"reason\":2"), std::string::npos);
}

}  // namespace
}  // namespace carrom
