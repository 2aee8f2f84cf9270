/*
 * Fills the popups of last week's results from a board. The base view writes the reward bands, the
 * player's own row and the leading rows; the country and league variants set their header first
 * and then call the base. Each part of the result is optional, and a missing part leaves its
 * widgets as they were.
 */
#include "social/leaderboard/LastWeekResults.h"

#include "engine/render/RichText.h"
#include "social/leaderboard/InfoSection.h"
#include "social/leaderboard/LeaderboardTexts.h"

namespace carrom {

void LastWeekResultsView::SetParts(std::vector<eng::Text*> places, std::vector<eng::Text*> values,
                                   LeaderboardsElementController* playerElement,
                                   std::vector<LeaderboardsElementController*> topThreeElements) {
    for (auto* t : places) _places.emplace_back(t);
    for (auto* t : values) _values.emplace_back(t);
    _playerElement = playerElement;
    for (auto* row : topThreeElements) _topThreeElements.emplace_back(row);
}

void LastWeekResultsView::SetValues(const LeaderboardItemDto& board) {
    if (!board.LastWeekResult) return;
    const LastWeekResultDto& result = *board.LastWeekResult;
    if (result.RewardsInfos) SetRewards(*result.RewardsInfos);
    if (result.CurrentUser)
        if (auto* row = _playerElement.Get()) row->SetElement(*result.CurrentUser, true);
    if (!result.Leaders) return;
    // Stops at the shorter list: with 2 leaders for 3 rows, the third row is not written and keeps
    // its earlier content.
    for (size_t i = 0; i < _topThreeElements.size() && i < result.Leaders->size(); ++i)
        if (auto* row = _topThreeElements[i].Get()) row->SetElement((*result.Leaders)[i], false);
}

void LastWeekResultsView::SetRewards(const std::vector<RewardInfo>& bands) {
    WriteRewardBands(_places, _values, bands);
}

std::string CodeCountryInfo::GetCountryName(const std::string& code) const {
    for (const auto& pair : codeNamePairs)
        if (pair.code == code) return pair.name;
    return {};
}

void LastWeekResultsCountry::SetValues(const LeaderboardItemDto& board) {
    // A country code the table does not hold gives an empty name, which still overwrites the
    // header, so no earlier country stays there.
    if (board.LastWeekResult && board.LastWeekResult->CurrentUser)
        if (auto* t = _headerText.Get())
            t->SetPlainText(_codeCountryInfo.GetCountryName(board.LastWeekResult->CurrentUser->CountryCode));
    LastWeekResultsView::SetValues(board);
}

// The header needs only the player's record, so it is written even when the result has no leaders
// or reward bands.
void LastWeekResultsLeagues::SetValues(const LeaderboardItemDto& board) {
    if (board.LastWeekResult && board.LastWeekResult->CurrentUser)
        if (auto* t = _headerText.Get())
            t->SetText(leaderboard_texts::LeagueTitle(board.LastWeekResult->CurrentUser->League.Name));
    LastWeekResultsView::SetValues(board);
}

}  // namespace carrom
