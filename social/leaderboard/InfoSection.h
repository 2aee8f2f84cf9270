/*
 * Declares the head of a leaderboard tab as a view and a controller, the overview of leagues, and
 * the writer of reward bands that the last-week popups use too. The owner gives the widgets to the
 * view with SetParts and the view to the controller with SetView, and both have to happen before
 * the controller's OnCreated, which attaches the button listeners. After that a board goes through
 * the controller's SetValues to the view. Widgets are kept as Ref, and their getters can return
 * null.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupView.h"
#include "menus/skins/SkinInfo.h"
#include "server/leaderboard/LeaderboardResponse.h"

namespace carrom {

// A tab's head: time left, the player's flag and league, this week's reward bands, and the buttons of
// the information and last-week popups.
class InfoSectionView : public eng::Component, public eng::IInjectable {
public:
    // Widgets for SetParts to take over in one call. A pointer may stay null, as each use in the
    // view and its controller checks for that. Entry i of places and entry i of values belong to
    // the same reward band.
    struct Parts {
        eng::Text* timer = nullptr;
        std::vector<eng::Text*> places;
        std::vector<eng::Text*> values;
        eng::Button* infoButton = nullptr;
        eng::Button* resultButton = nullptr;
        PopupView<>* infoPopup = nullptr;
        PopupView<>* resultsPopup = nullptr;
        eng::Image* flag = nullptr;
        eng::Text* leagueName = nullptr;
        eng::Image* leagueIcon = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetSkinInfo(std::shared_ptr<SkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }
    void SetParts(Parts parts);

    eng::Image* CountryFlag() const { return _flag.Get(); }
    eng::Text* Timer() const { return _timer.Get(); }
    // Builds a new vector at each call. A missing text stays in it as null, so positions still
    // match the reward bands; callers must check each entry.
    std::vector<eng::Text*> Places() const;
    std::vector<eng::Text*> Values() const;
    eng::Button* InfoButton() const { return _infoButton.Get(); }
    eng::Button* ResultButton() const { return _resultButton.Get(); }
    PopupView<>* InfoPopup() const { return _infoPopup.Get(); }
    PopupView<>* ResultsPopup() const { return _resultsPopup.Get(); }
    eng::Text* LeagueName() const { return _leagueName.Get(); }

    // A derived view can extend this, since the controller calls it through an InfoSectionView
    // pointer.
    virtual void SetValues(eng::TimeSpan timeToFinish, const LeaderboardItemDto& board);
    // Can be called alone to renew the time left without touching the rest of the head.
    void SetTimer(eng::TimeSpan timeToFinish);
    void SetRewards(const std::vector<RewardInfo>& bands);
    void SetLeagueNameAndIcon(const PlayerDto& player);

private:
    eng::Ref<eng::Text> _timer;
    std::vector<eng::Ref<eng::Text>> _places, _values;
    eng::Ref<eng::Button> _infoButton, _resultButton;
    eng::Ref<PopupView<>> _infoPopup, _resultsPopup;
    eng::Ref<eng::Image> _flag;
    eng::Ref<eng::Text> _leagueName;
    eng::Ref<eng::Image> _leagueIcon;
    // Source of the flag and cup sprites. While it is null those two images are left alone and the
    // texts are still written.
    std::shared_ptr<SkinInfo> _skinInfo;
};

// Without a view, SetValues and both open methods do nothing, and OnCreated attaches no listener.
class InfoSectionController final : public eng::Component {
public:
    void SetView(InfoSectionView* view) { _view = view; }
    InfoSectionView* View() const { return _view.Get(); }
    void SetValues(eng::TimeSpan endsIn, const LeaderboardItemDto& board);
    void OpenInfoPopup();
    void OpenLastWeekResultsPopup();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<InfoSectionView> _view;
    // Ids from AddListener in OnCreated, needed again in OnDestroyed to remove the same listeners.
    eng::ListenerId _info = 0, _results = 0;
};

// Every league's level range and reward, one section per league.
class LeaguesOverviewSection final : public eng::Component {
public:
    void SetParts(eng::Text* name, eng::Text* places, eng::Text* value) {
        _name = name;
        _places = places;
        _value = value;
    }
    eng::Text* Name() const { return _name.Get(); }
    eng::Text* Places() const { return _places.Get(); }
    eng::Text* Value() const { return _value.Get(); }
    // A league for which BandValue gives nothing leaves the value text as it was, while name and
    // level range are written anew.
    void Initiate(const RewardInfo& league);

private:
    eng::Ref<eng::Text> _name, _places, _value;
};

// Matches sections to leagues by position alone, so SetSections has to list them in the order of
// the leagues passed to InitiateSections, and has to be called first.
class LeaguesOverview final : public eng::Component {
public:
    void SetSections(std::vector<LeaguesOverviewSection*> sections);
    // Written only when there is exactly one entry per section.
    void InitiateSections(const std::vector<RewardInfo>& leagues);

private:
    std::vector<eng::Ref<LeaguesOverviewSection>> _sections;
};

// Writes a board's reward bands into pairs of place and value texts; texts without a band stay as they were.
void WriteRewardBands(const std::vector<eng::Ref<eng::Text>>& places, const std::vector<eng::Ref<eng::Text>>& values,
                      const std::vector<RewardInfo>& bands);

}  // namespace carrom
