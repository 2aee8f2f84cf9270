/*
 * Chooses what the built-in opponent says about a judged turn. GetChatReactionAsync rolls for a
 * reaction, waits a random moment, then takes one message from the list GetCandidates builds. That
 * list depends on whose shot it was; within each side the queen's state is looked at first, then a
 * foul, then the next action. An empty optional means silence, whether because of the roll, a
 * cancelled token or a turn without lines.
 */
#include "match/chat/LocalChatController.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/tasks/Frames.h"
#include "framework/extras/ListExtension.h"
#include "framework/extras/TaskExtensions.h"
#include "match/gameplay/PlayerModel.h"

namespace carrom {

namespace {

using E = EmojiType;

// The sender stays None in these messages; GetChatReactionAsync fills it in for the one it picks.
std::vector<ChatData> Lines(std::initializer_list<EmojiType> emoji, std::initializer_list<const char*> texts) {
    std::vector<ChatData> lines;
    lines.reserve(emoji.size() + texts.size());
    for (EmojiType type : emoji) lines.push_back(ChatData::From(type));
    for (const char* text : texts) lines.push_back(ChatData::From(std::string(text)));
    return lines;
}

// The opponent comments on the player's shot.
std::vector<ChatData> AfterPlayerTurn(const TurnInfo& turn) {
    // A matching queen state returns at once, so a foul that also sends the queen back draws the
    // Return lines and not the foul ones.
    switch (turn.QueenState) {
        case QueenState::Return:
            return Lines({E::Smiley, E::Winky, E::Horns}, {"Nice try", "Heeheehee", "So close"});
        case QueenState::Covered:
            return Lines({E::Crying}, {"Well played!", "Argh!", "You're good", "Great shot!"});
        case QueenState::Covering:
            return Lines({E::Flushed}, {"Well played!", "You're good", "Boo", "Hmm"});
        default:
            break;
    }
    if (turn.FoulType != FoulType::None) return Lines({E::Smiley, E::Winky, E::Horns}, {"Nice try", "Heeheehee"});
    if (turn.NextAction == AfterShotAction::KeepTurn) return Lines({E::Flushed}, {"Boo", "You're good", "Great shot!"});
    // A player's turn lost without a foul or a queen state ends here in silence, while the
    // opponent does remark on its own lost turn.
    return {};
}

// The opponent comments on its own shot.
std::vector<ChatData> AfterOpponentTurn(const TurnInfo& turn) {
    switch (turn.QueenState) {
        case QueenState::Return:
            return Lines({E::Crying}, {"So close", "Argh!", "Ouch"});
        case QueenState::Covered:
            return Lines({E::Winky, E::Smiley, E::Horns}, {"Yahoo!"});
        case QueenState::Covering:
            return Lines({E::Winky, E::Smiley}, {"Yahoo!", "Hmm"});
        default:
            break;
    }
    if (turn.FoulType != FoulType::None)
        return Lines({E::Crying, E::Triumph, E::Flushed}, {"Argh!", "Whatever", "Ouch", "Oops!", "Hmm"});
    if (turn.NextAction == AfterShotAction::LooseTurn)
        return Lines({E::Crying, E::Triumph}, {"Argh!", "Ouch", "Oops!", "Whatever", "Hmm"});
    if (turn.NextAction == AfterShotAction::KeepTurn)
        return Lines({E::Winky, E::Smiley, E::Horns}, {"Yahoo!", "Heeheehee"});
    return {};
}

}  // namespace

std::vector<ChatData> LocalChatController::GetCandidates(PlayerType turnPlayer, const TurnInfo& turnInfo) {
    switch (turnPlayer) {
        case PlayerType::Player:
            return AfterPlayerTurn(turnInfo);
        case PlayerType::Opponent:
            return AfterOpponentTurn(turnInfo);
        default:
            return {};
    }
}

eng::Task<std::optional<ChatData>> LocalChatController::GetChatReactionAsync(TurnInfo turnInfo,
                                                                             eng::CancellationToken token) {
    auto& random = eng::Random::Current();
    // With the upper bound excluded the roll is 0 to 99: 19 goes on, 20 ends in silence.
    if (random.Range(0, 100) >= ReactionChance) co_return std::nullopt;

    PlayerType turnPlayer = turnInfo.TurnPlayer ? turnInfo.TurnPlayer->Type() : PlayerType::None;
    int delay = random.Range(MinDelayMs, MaxDelayMs);
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(delay, token, eng::TimeKind::Game));
    // The wait can end early through cancellation, so the token is asked before anything is said.
    if (token.IsCancellationRequested()) co_return std::nullopt;

    std::vector<ChatData> candidates = GetCandidates(turnPlayer, turnInfo);
    if (candidates.empty()) co_return std::nullopt;
    // Emoji and texts share one list, so with one emoji and four texts the emoji comes up about
    // once in five.
    ListExtension::Shuffle(candidates);
    ChatData message = std::move(candidates.front());
    message.playerType = PlayerType::Opponent;
    co_return message;
}

}  // namespace carrom
