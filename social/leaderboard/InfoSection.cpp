/*
 * Writes the head of a leaderboard tab and the overview of leagues from server records. The
 * controller passes a board on to its view, which writes the flag, league, time left and reward
 * bands; clicks on the view's two buttons come back to the controller, which opens the view's
 * popups. Widgets are looked up through their Ref at each use, so a missing one is skipped and the
 * others are still written. The view has to be set before the controller's OnCreated, the one
 * place where click listeners are attached.
 */
#include "social/leaderboard/InfoSection.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "social/leaderboard/LeaderboardTexts.h"

namespace carrom {

// Band i goes to places[i] and values[i], and the two lists are bounded separately. With 5 bands,
// 4 place texts and 3 value texts, band 3 gets only its place and band 4 is not shown. A band for
// which BandValue gives nothing leaves the old value text standing.
void WriteRewardBands(const std::vector<eng::Ref<eng::Text>>& places, const std::vector<eng::Ref<eng::Text>>& values,
                      const std::vector<RewardInfo>& bands) {
    for (size_t i = 0; i < bands.size(); ++i) {
        if (i < places.size())
            if (auto* t = places[i].Get()) t->SetText(leaderboard_texts::BandPlaces(bands[i]));
        if (i < values.size())
            if (auto value = leaderboard_texts::BandValue(bands[i]))
                if (auto* t = values[i].Get()) t->SetText(*value);
    }
}

void InfoSectionView::Construct(eng::Resolver& resolver) {
    // A resolver without a SkinInfo leaves the one given through SetSkinInfo in place.
    if (auto skins = resolver.TryGet<SkinInfo>()) _skinInfo = std::move(skins);
}

void InfoSectionView::SetParts(Parts parts) {
    _timer = parts.timer;
    for (auto* t : parts.places) _places.emplace_back(t);
    for (auto* t : parts.values) _values.emplace_back(t);
    _infoButton = parts.infoButton;
    _resultButton = parts.resultButton;
    _infoPopup = parts.infoPopup;
    _resultsPopup = parts.resultsPopup;
    _flag = parts.flag;
    _leagueName = parts.leagueName;
    _leagueIcon = parts.leagueIcon;
}

std::vector<eng::Text*> InfoSectionView::Places() const {
    std::vector<eng::Text*> texts;
    for (const auto& t : _places) texts.push_back(t.Get());
    return texts;
}

std::vector<eng::Text*> InfoSectionView::Values() const {
    std::vector<eng::Text*> texts;
    for (const auto& t : _values) texts.push_back(t.Get());
    return texts;
}

// Without a current user the flag and league keep what they showed, and without reward bands so do
// the band texts; the timer is written in either case.
void InfoSectionView::SetValues(eng::TimeSpan timeToFinish, const LeaderboardItemDto& board) {
    if (board.CurrentUser) {
        if (auto* flag = _flag.Get(); flag && _skinInfo)
            flag->SetSprite(_skinInfo->GetFlagSprite(board.CurrentUser->CountryCode));
        SetLeagueNameAndIcon(*board.CurrentUser);
    }
    SetTimer(timeToFinish);
    if (board.RewardsInfos) SetRewards(*board.RewardsInfos);
}

void InfoSectionView::SetTimer(eng::TimeSpan timeToFinish) {
    if (auto* t = _timer.Get()) t->SetText(leaderboard_texts::EndsIn(timeToFinish));
}

void InfoSectionView::SetRewards(const std::vector<RewardInfo>& bands) {
    WriteRewardBands(_places, _values, bands);
}

void InfoSectionView::SetLeagueNameAndIcon(const PlayerDto& player) {
    if (auto* icon = _leagueIcon.Get(); icon && _skinInfo) icon->SetSprite(_skinInfo->GetCupSprite(player.League.Name));
    if (auto* t = _leagueName.Get()) t->SetText(leaderboard_texts::LeagueTitle(player.League.Name));
}

void InfoSectionController::OnCreated() {
    auto* view = _view.Get();
    if (!view) return;
    if (auto* b = view->InfoButton()) _info = b->OnClick().AddListener([this] { OpenInfoPopup(); });
    if (auto* b = view->ResultButton()) _results = b->OnClick().AddListener([this] { OpenLastWeekResultsPopup(); });
}

void InfoSectionController::OnDestroyed() {
    auto* view = _view.Get();
    if (!view) return;
    if (auto* b = view->InfoButton()) b->OnClick().RemoveListener(_info);
    if (auto* b = view->ResultButton()) b->OnClick().RemoveListener(_results);
}

void InfoSectionController::SetValues(eng::TimeSpan endsIn, const LeaderboardItemDto& board) {
    if (auto* view = _view.Get()) view->SetValues(endsIn, board);
}

void InfoSectionController::OpenInfoPopup() {
    // The popup's task is not awaited, so the click handler returns without waiting for it.
    if (auto* view = _view.Get())
        if (auto* popup = view->InfoPopup()) eng::Forget(popup->ShowAsync({}));
}

void InfoSectionController::OpenLastWeekResultsPopup() {
    if (auto* view = _view.Get())
        if (auto* popup = view->ResultsPopup()) eng::Forget(popup->ShowAsync({}));
}

void LeaguesOverviewSection::Initiate(const RewardInfo& league) {
    if (auto* t = _name.Get()) t->SetPlainText(league.Name);
    if (auto* t = _places.Get()) t->SetText(leaderboard_texts::LevelRange(league));
    if (auto value = leaderboard_texts::BandValue(league))
        if (auto* t = _value.Get()) t->SetText(*value);
}

void LeaguesOverview::SetSections(std::vector<LeaguesOverviewSection*> sections) {
    // Clearing first makes a second call replace the sections, so their count still fits the check
    // in InitiateSections.
    _sections.clear();
    for (auto* s : sections) _sections.emplace_back(s);
}

void LeaguesOverview::InitiateSections(const std::vector<RewardInfo>& leagues) {
    // Guards the index below, which runs over the leagues: 5 leagues with 4 sections would read
    // past the end of _sections.
    if (leagues.size() != _sections.size()) return;
    for (size_t i = 0; i < leagues.size(); ++i)
        if (auto* section = _sections[i].Get()) section->Initiate(leagues[i]);
}

}  // namespace carrom
