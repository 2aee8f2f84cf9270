#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/screens/ScreenView.h"
#include "menus/screens/ScreenViewController.h"
#include "menus/tabs/TabPanel.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/InfoSection.h"
#include "social/leaderboard/LastWeekResults.h"
#include "social/leaderboard/ScrollView.h"

namespace carrom {

class LeaderboardsView final : public ScreenView {};

// The tab buttons; the screen picks the tab once it is filled.
class LeaderboardsTabPanel final : public TabPanel {
protected:
    bool SelectsFirstTabOnCreate() const override { return false; }
};

// One tab's page.
class LeaderboardsContainerView final : public eng::Component {};

// One tab: the board's head and its rows.
class LeaderboardsContainerController final : public eng::Component {
public:
    void SetParts(InfoSectionController* infoSection, ScrollController* scroll) {
        _infoSectionController = infoSection;
        _scrollController = scroll;
    }
    InfoSectionController* InfoSection() const { return _infoSectionController.Get(); }
    ScrollController* Scroll() const { return _scrollController.Get(); }

    void SetValues(eng::TimeSpan endsIn, const LeaderboardItemDto& board);
    void ResetValues();

private:
    eng::Ref<InfoSectionController> _infoSectionController;
    eng::Ref<ScrollController> _scrollController;
};

// The four weekly boards behind their tabs, the leagues overview and each board's last-week popup.
class LeaderboardsController final : public ScreenViewControllerBack<LeaderboardsView> {
public:
    struct Parts {
        LeaderboardsContainerController* world = nullptr;
        LeaderboardsContainerController* country = nullptr;
        LeaderboardsContainerController* leagues = nullptr;
        LeaderboardsContainerController* friends = nullptr;
        LeaguesOverview* leaguesOverview = nullptr;
        LastWeekResultsView* resultsWorld = nullptr;
        LastWeekResultsView* resultsCountry = nullptr;
        LastWeekResultsView* resultsLeagues = nullptr;
        LastWeekResultsView* resultsFriends = nullptr;
        LeaderboardsTabPanel* tabPanel = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    // A board the answer lacks keeps its tab empty, showing that there is no result.
    void InitiateContext(const LeaderboardResponse& response);
    eng::Task<> HideAsync() override;

private:
    Parts _parts;
};

}  // namespace carrom
