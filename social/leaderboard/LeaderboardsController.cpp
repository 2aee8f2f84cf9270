/*
 * Spreads one server response over the leaderboard screen and clears the lists after the screen
 * closes. LeaderboardsController chooses the board for each tab and results popup, and each
 * container passes its board to its list and head.
 */
#include "social/leaderboard/LeaderboardsController.h"

namespace carrom {

void LeaderboardsContainerController::SetValues(eng::TimeSpan endsIn, const LeaderboardItemDto& board) {
    if (auto* scroll = _scrollController.Get()) scroll->SetValues(board);
    if (auto* info = _infoSectionController.Get()) info->SetValues(endsIn, board);
}

void LeaderboardsContainerController::ResetValues() {
    if (auto* scroll = _scrollController.Get()) scroll->ResetValues();
}

void LeaderboardsController::InitiateContext(const LeaderboardResponse& response) {
    // Stands in for a board the response lacks, so its tab and popup are still set. It must
    // outlive the calls below, since the lambda returns a reference to it.
    const LeaderboardItemDto none;
    auto board = [&none](const std::optional<LeaderboardItemDto>& b) -> const LeaderboardItemDto& {
        return b ? *b : none;
    };
    if (auto* overview = _parts.leaguesOverview)
        if (response.Leagues && response.Leagues->Info && response.Leagues->Info->Infos)
            overview->InitiateSections(*response.Leagues->Info->Infos);
    if (auto* p = _parts.resultsWorld) p->SetValues(board(response.World));
    if (auto* p = _parts.resultsCountry) p->SetValues(board(response.Country));
    if (auto* p = _parts.resultsLeagues) p->SetValues(board(response.Leagues));
    if (auto* p = _parts.resultsFriends) p->SetValues(board(response.Friends));
    if (auto* c = _parts.world) c->SetValues(response.EndsIn, board(response.World));
    if (auto* c = _parts.country) c->SetValues(response.EndsIn, board(response.Country));
    if (auto* c = _parts.leagues) c->SetValues(response.EndsIn, board(response.Leagues));
    if (auto* c = _parts.friends) c->SetValues(response.EndsIn, board(response.Friends));
    // Counting from zero in the order the tabs were added, this is World.
    if (auto* tabs = _parts.tabPanel) tabs->Select(1);
}

// The lists are emptied only after hiding has finished. The controller may be destroyed during the
// wait, so the reference is checked before any member is touched.
eng::Task<> LeaderboardsController::HideAsync() {
    eng::Ref<LeaderboardsController> self(this);
    auto hide = ScreenViewControllerBack<LeaderboardsView>::HideAsync();
    co_await std::move(hide);
    if (!self) co_return;
    for (auto* c : {_parts.country, _parts.world, _parts.friends, _parts.leagues})
        if (c) c->ResetValues();
}

}  // namespace carrom
