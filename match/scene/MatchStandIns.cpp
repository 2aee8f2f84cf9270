/*
 * Text-only implementations of the match screen's interfaces, plus fixed English texts,
 * first-level striker data and a turn countdown. Views and popups turn each call into one string
 * and pass it to TextLine::Show, which keeps it and writes it to the label if one is set. Popup
 * tasks are already complete when returned, so a flow awaiting them goes straight on. The
 * countdown compares a stored end time with the game clock instead of ticking.
 */
#include "match/scene/MatchStandIns.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tasks/Frames.h"
#include "engine/ui/Text.h"
#include "foundation/game/ProfileData.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/ChatData.h"

namespace carrom {

// Null detaches the label. Text shown earlier is not copied to a new label; it gets its first text
// from the next Show.
void TextLine::SetLabel(eng::Text* label) {
    _label = label ? eng::Ref<eng::Text>(*label) : eng::Ref<eng::Text>();
}

void TextLine::Show(std::string text) {
    _shown = std::move(text);
    // The text is kept before the label is looked up, so Shown() is right with no label or after
    // the label is gone.
    if (eng::Text* label = _label.Get()) label->SetPlainText(_shown);
}

// Run this before SetActive, which builds its line from the name kept here.
void TextPlayerView::Initialize(const ProfileData& profileData) {
    _name = profileData.name.Value();
    Show(_name);
}

void TextPlayerView::SetActive(bool value, bool) {
    _active = value;
    // The marker is put before the kept name, not the shown text, so repeated calls never pile up
    // markers.
    Show(value ? "> " + _name : _name);
}

void TextClassicScoreView::Initialize(std::shared_ptr<eng::Sprite>) {
    Show("0");
}

void TextClassicScoreView::UpdateView(QueenState queenState, int32_t puckCount) {
    // Three pucks with a covered queen read "3 +Q"; in other queen states just "3".
    Show(std::to_string(puckCount) + (queenState == QueenState::Covered ? " +Q" : ""));
}

void TextFreestyleScoreView::Initialize(int32_t totalPoints) {
    // Kept because UpdateView receives only the points: after a total of 100, 45 points read
    // "45/100".
    _totalPoints = totalPoints;
    Show("0/" + std::to_string(totalPoints));
}

void TextFreestyleScoreView::UpdateView(QueenState queenState, int32_t points) {
    Show(std::to_string(points) + "/" + std::to_string(_totalPoints) +
         (queenState == QueenState::Covered ? " +Q" : ""));
}

void TextMessagePopup::Setup(std::shared_ptr<eng::Sprite>) {}

// Only stores the texts; nothing appears until ShowAsync.
void TextMessagePopup::Setup(const std::string& title, const std::string& description, GameMessageColor) {
    _title = title;
    _description = description;
}

void TextMessagePopup::SetActive(bool active) {
    // Activating shows nothing by itself, while deactivating blanks the line but keeps title and
    // description for another ShowAsync.
    if (!active) Show("");
}

eng::Task<> TextMessagePopup::ShowAsync() {
    ++_showCount;
    // The line break is added only when there is a description, so a lone title stays on one line.
    Show(_description.empty() ? _title : _title + "\n" + _description);
    return eng::Task<>::CompletedTask();
}

eng::Task<> TextMessagePopup::CloseAsync() {
    Show("");
    return eng::Task<>::CompletedTask();
}

eng::Task<> TextLeavePopups::ShowGameLeaveOpponentPopupAsync(eng::CancellationToken) {
    Show("Your opponent left the game");
    return eng::Task<>::CompletedTask();
}

eng::Task<> TextLeavePopups::ShowGameLeavePopupWithResultAsync() {
    Show("You left the game");
    return eng::Task<>::CompletedTask();
}

void TextHintBubbles::ShowHint(const ChatData& chatData) {
    Show(chatData.text);
}

std::string MatchTexts::GetStartText(PlayerType playerStartType) const {
    return playerStartType == PlayerType::Player ? "Your turn first" : "Opponent moves first";
}

std::string MatchTexts::ClassicDescriptionText() const {
    return "Pocket all your pieces and cover the queen";
}

std::string MatchTexts::GetFreestyleDescription(int32_t points) const {
    return "Score " + std::to_string(points) + " points";
}

std::string MatchTexts::NeedCoverQueenHint() const {
    return "Cover the queen!";
}

std::string MatchTexts::CoverQueenHint() const {
    return "Queen covered!";
}

std::string MatchTexts::GetQueenFailHint(PlayerType playerType) const {
    return playerType == PlayerType::Player ? "You failed to cover the queen" : "Opponent failed to cover the queen";
}

std::string MatchTexts::FoulTitle() const {
    return "Foul";
}

std::string MatchTexts::GetFoulText(FoulType foulType) const {
    switch (foulType) {
        case FoulType::Striker:
            return "Striker pocketed";
        case FoulType::LastBeforeQueen:
            return "Last piece pocketed before the queen";
        // Other foul types get an empty text.
        default:
            return "";
    }
}

std::string MatchTexts::GetWinnerText(PlayerType winnerType) const {
    return winnerType == PlayerType::Player ? "You win" : "You lose";
}

StrikerParameters FirstLevelItems::GetStrikerParams(const std::string&, const std::string&) const {
    StrikerParameters levels;
    levels.Force = 1;
    levels.Aim = 1;
    levels.Time = 1;
    return levels;
}

void GameTimeCountdown::Setup(float seconds) {
    _endTime = eng::Time::GameTime() + seconds;
    // A negative value marks a running countdown, since zero is a valid remainder. Setup therefore
    // also ends a pause.
    _pausedLeft = -1;
}

void GameTimeCountdown::Pause() {
    // Set up for 10 seconds at time 100 and paused at 104, this keeps 6. A second Pause changes
    // nothing, and the remainder is never below zero.
    if (_pausedLeft < 0) _pausedLeft = std::max(0.0, _endTime - eng::Time::GameTime());
}

bool GameTimeCountdown::IsFinish() const {
    // A paused countdown does not finish, even once the clock passes the end time.
    return _pausedLeft < 0 && eng::Time::GameTime() >= _endTime;
}

eng::Task<> GameTimeCountdown::WaitFinishAsync(eng::CancellationToken ct) {
    // The condition is checked against the current fields, so a Setup during the wait moves its
    // end. The lambda holds `this`, so the countdown must outlive the wait.
    co_await TaskExtensions::SafeAsync(eng::WaitUntilAsync([this] { return IsFinish(); }, ct));
}

}  // namespace carrom
