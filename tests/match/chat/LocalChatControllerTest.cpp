/*
 * Checks how a finished turn becomes the opponent's chat reaction. The table test compares the
 * pools returned by LocalChatController::GetCandidates for given sides and turn results; the other
 * tests call GetChatReactionAsync inside an engine and step frames by hand until the task ends.
 * These seed the shared random source right before each call, so a local generator with the same
 * seed predicts the outcome. Changing the order or the ranges of the controller's draws therefore
 * breaks them even when the odds stay the same.
 */
#include "match/chat/LocalChatController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"

namespace carrom {
namespace {

// 1/64 is exact in binary, so adding up frames in a double brings no rounding drift into the time
// bounds below.
constexpr double kFrame = 1.0 / 64;

// Gives a comparable key: an emoji becomes "emoji" plus its number, a text stands for itself. The
// sender is left out, so two messages that differ only in playerType give the same key.
std::string Describe(const ChatData& data) {
    return data.IsEmoji() ? "emoji" + std::to_string(static_cast<int>(data.emojiType)) : data.text;
}

// Sorting makes the comparison ignore the order of candidates, while a missing, extra or
// duplicated one still makes the lists differ.
std::vector<std::string> Describe(const std::vector<ChatData>& list) {
    std::vector<std::string> out;
    for (const auto& data : list) out.push_back(Describe(data));
    std::sort(out.begin(), out.end());
    return out;
}

TurnInfo Turn(AfterShotAction next, FoulType foul = FoulType::None, QueenState queen = QueenState::Unchanged) {
    TurnInfo info;
    info.NextAction = next;
    info.FoulType = foul;
    info.QueenState = queen;
    return info;
}

struct Row {
    PlayerType side;
    TurnInfo turn;
    std::vector<ChatData> expected;
};

ChatData E(EmojiType type) {
    return ChatData::From(type);
}
ChatData T(const char* text) {
    return ChatData::From(std::string(text));
}

TEST(LocalChatTable, TheFirstMatchingRowGivesTheCandidates) {
    using A = AfterShotAction;
    using Q = QueenState;
    // Several rows set more than one condition to pin which one decides. An opponent with a
    // returned queen and a striker foul gets the four queen messages; the same foul with the queen
    // unchanged gets eight.
    const std::vector<Row> rows = {
        // The queen counts before a foul, a foul before the next action.
        {PlayerType::Player,
         Turn(A::LooseTurn, FoulType::Striker, Q::Return),
         {E(EmojiType::Smiley), E(EmojiType::Winky), E(EmojiType::Horns), T("Nice try"), T("Heeheehee"),
          T("So close")}},
        {PlayerType::Player,
         Turn(A::KeepTurn, FoulType::None, Q::Covered),
         {E(EmojiType::Crying), T("Well played!"), T("Argh!"), T("You're good"), T("Great shot!")}},
        {PlayerType::Player,
         Turn(A::KeepTurn, FoulType::None, Q::Covering),
         {E(EmojiType::Flushed), T("Well played!"), T("You're good"), T("Boo"), T("Hmm")}},
        {PlayerType::Player,
         Turn(A::KeepTurn, FoulType::LastBeforeQueen),
         {E(EmojiType::Smiley), E(EmojiType::Winky), E(EmojiType::Horns), T("Nice try"), T("Heeheehee")}},
        {PlayerType::Player, Turn(A::KeepTurn), {E(EmojiType::Flushed), T("Boo"), T("You're good"), T("Great shot!")}},
        {PlayerType::Player, Turn(A::LooseTurn), {}},
        {PlayerType::Player, Turn(A::YouWin), {}},
        {PlayerType::Opponent,
         Turn(A::KeepTurn, FoulType::Striker, Q::Return),
         {E(EmojiType::Crying), T("So close"), T("Argh!"), T("Ouch")}},
        {PlayerType::Opponent,
         Turn(A::KeepTurn, FoulType::None, Q::Covered),
         {E(EmojiType::Winky), E(EmojiType::Smiley), E(EmojiType::Horns), T("Yahoo!")}},
        {PlayerType::Opponent,
         Turn(A::LooseTurn, FoulType::None, Q::Covering),
         {E(EmojiType::Winky), E(EmojiType::Smiley), T("Yahoo!"), T("Hmm")}},
        {PlayerType::Opponent,
         Turn(A::KeepTurn, FoulType::Striker),
         {E(EmojiType::Crying), E(EmojiType::Triumph), E(EmojiType::Flushed), T("Argh!"), T("Whatever"), T("Ouch"),
          T("Oops!"), T("Hmm")}},
        {PlayerType::Opponent,
         Turn(A::LooseTurn),
         {E(EmojiType::Crying), E(EmojiType::Triumph), T("Argh!"), T("Ouch"), T("Oops!"), T("Whatever"), T("Hmm")}},
        {PlayerType::Opponent,
         Turn(A::KeepTurn),
         {E(EmojiType::Winky), E(EmojiType::Smiley), E(EmojiType::Horns), T("Yahoo!"), T("Heeheehee")}},
        {PlayerType::Opponent, Turn(A::OpponentWins), {}},
        {PlayerType::None, Turn(A::KeepTurn, FoulType::Striker, Q::Return), {}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the index names
    // the row that failed.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Describe(LocalChatController::GetCandidates(rows[i].side, rows[i].turn)), Describe(rows[i].expected))
            << "row " << i;
}

class LocalChatTest : public ::testing::Test {
protected:
    LocalChatTest() {
        human = &eng::SceneObject::Create("Human").AddComponent<PlayerController>();
        human->SetPlayerType(PlayerType::Player);
        opponent = &eng::SceneObject::Create("Opponent").AddComponent<PlayerController>();
        opponent->SetPlayerType(PlayerType::Opponent);
    }

    // Works on a copy of the info and attaches a new PlayerModel for the side. A TurnInfo that
    // skips this helper keeps its default TurnPlayer, which the case without a side relies on.
    TurnInfo TurnOf(PlayerController* side, TurnInfo info) {
        info.TurnPlayer = std::make_shared<PlayerModel>(eng::Ref<PlayerController>(side));
        return info;
    }

    // Declared first, so it exists before the pump that refers to it and before the constructor
    // body creates scene objects, and it is destroyed last.
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};
    LocalChatController chat;
    PlayerController* human = nullptr;
    PlayerController* opponent = nullptr;
};

TEST_F(LocalChatTest, OneTurnInFiveGetsAReactionAfterAHalfToOneSecondPause) {
    int reactions = 0;
    int silences = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Mirrors the draws expected from the shared source: a first one that reacts below 20 of
        // 100, then the pause in milliseconds. The local generator draws the pause for silent
        // seeds too, which is harmless because it is rebuilt on each pass.
        eng::Random::Current().Seed(seed);
        eng::RandomGenerator expected(seed);
        const bool reacts = expected.Range(0, 100) < 20;
        const int delayMs = expected.Range(500, 1000);

        // Odd seeds take the human side, even ones the opponent. A kept turn has candidates for
        // both, four and five, so silence here can only come from the first draw.
        PlayerController* side = seed % 2 ? human : opponent;
        TurnInfo turn = TurnOf(side, Turn(AfterShotAction::KeepTurn));
        const double start = eng::Time::GameTime();
        auto task = chat.GetChatReactionAsync(turn, {});
        if (!reacts) {
            // Silence has to be decided within the call itself: no frame has been pumped yet.
            ASSERT_TRUE(task.IsCompletedSuccessfully()) << "seed " << seed;
            EXPECT_FALSE(task.GetResult().has_value());
            ++silences;
            continue;
        }
        ++reactions;
        while (!task.IsCompleted()) {
            // The longest pause is one second, so 1.1 leaves some slack and keeps a task that
            // never completes from looping forever.
            ASSERT_LT(eng::Time::GameTime() - start, 1.1) << "seed " << seed;
            pump.Frame();
        }
        const double waited = eng::Time::GameTime() - start;
        EXPECT_GE(waited, delayMs / 1000.0) << "seed " << seed;
        // The wait can only end on a frame, so up to two frames of lateness are allowed, 2/64 =
        // 0.03125 s. A pause of 700 ms must end at 0.7 s or later but before 0.73125 s.
        EXPECT_LT(waited, delayMs / 1000.0 + 2 * kFrame) << "seed " << seed;

        std::optional<ChatData> message = task.GetResult();
        ASSERT_TRUE(message.has_value());
        // The speaker is the opponent whichever side played the turn.
        EXPECT_EQ(message->playerType, PlayerType::Opponent);
        auto candidates = Describe(LocalChatController::GetCandidates(side->Type(), turn));
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), Describe(*message)), candidates.end())
            << Describe(*message);
    }
    // Makes sure the forty seeds reached both branches; otherwise one half of the checks could
    // pass without having run.
    EXPECT_GT(reactions, 0);
    EXPECT_GT(silences, 0);
}

// Seeds whose first draw lets the opponent speak.
uint64_t ReactingSeed() {
    for (uint64_t seed = 1;; ++seed)
        if (eng::RandomGenerator(seed).Range(0, 100) < 20) return seed;
}

TEST_F(LocalChatTest, ATurnWithoutARowOrACancelledWaitGivesNoMessage) {
    const uint64_t seed = ReactingSeed();

    // The same reacting seed is set again before each case, since earlier calls may have used up
    // draws. The empty result then comes from the case itself and not from an unlucky first draw.
    eng::Random::Current().Seed(seed);
    auto lostTurn = chat.GetChatReactionAsync(TurnOf(human, Turn(AfterShotAction::LooseTurn)), {});
    // 70 frames of 1/64 s are about 1.09 s, past the longest possible pause.
    pump.Frames(70);
    ASSERT_TRUE(lostTurn.IsCompletedSuccessfully());
    EXPECT_FALSE(lostTurn.GetResult().has_value()) << "the player's lost turn never gets a reaction";

    eng::Random::Current().Seed(seed);
    // No TurnPlayer is set here. The same foul would give the opponent eight candidates, so it is
    // the missing side that leads to silence.
    auto noSide = chat.GetChatReactionAsync(Turn(AfterShotAction::KeepTurn, FoulType::Striker), {});
    pump.Frames(70);
    ASSERT_TRUE(noSide.IsCompletedSuccessfully());
    EXPECT_FALSE(noSide.GetResult().has_value());

    eng::Random::Current().Seed(seed);
    eng::CancellationTokenSource source;
    auto cancelled = chat.GetChatReactionAsync(TurnOf(opponent, Turn(AfterShotAction::KeepTurn)), source.Token());
    // Five frames are about 0.08 s, well inside the shortest pause of half a second, so the
    // cancellation meets a wait still in progress.
    pump.Frames(5);
    source.Cancel();
    pump.Frame();
    // The task has to end as a success with an empty value; callers need not handle a cancelled
    // task.
    ASSERT_TRUE(cancelled.IsCompletedSuccessfully()) << "a cancelled wait ends quietly";
    EXPECT_FALSE(cancelled.GetResult().has_value());
}

}  // namespace
}  // namespace carrom
