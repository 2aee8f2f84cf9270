#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupView.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/LeaderboardsElement.h"

namespace carrom {

class LeaderboradPopup : public PopupView<> {};

// Last week's final standing of a board: its reward bands, the player's row and the best three.
class LastWeekResultsView : public LeaderboradPopup {
public:
    void SetParts(std::vector<eng::Text*> places, std::vector<eng::Text*> values,
                  LeaderboardsElementController* playerElement,
                  std::vector<LeaderboardsElementController*> topThreeElements);
    LeaderboardsElementController* PlayerElement() const { return _playerElement.Get(); }
    const std::vector<eng::Ref<LeaderboardsElementController>>& TopThreeElements() const { return _topThreeElements; }

    // A board without last week's results leaves the popup as it was.
    virtual void SetValues(const LeaderboardItemDto& board);
    void SetRewards(const std::vector<RewardInfo>& bands);

private:
    std::vector<eng::Ref<eng::Text>> _places, _values;
    eng::Ref<LeaderboardsElementController> _playerElement;
    std::vector<eng::Ref<LeaderboardsElementController>> _topThreeElements;
};

struct CountryCodeNamePair {
    CountryCodeNamePair() = default;
    CountryCodeNamePair(std::string code, std::string name) : code(std::move(code)), name(std::move(name)) {}
    std::string code;
    std::string name;

    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("name", name);
    }
};

// Country names by the server's country codes.
struct CodeCountryInfo {
    std::vector<CountryCodeNamePair> codeNamePairs;

    // The first exact match; empty for a code the table does not hold.
    std::string GetCountryName(const std::string& code) const;

    template <class V>
    void Fields(V& v) {
        v("codeNamePairs", codeNamePairs);
    }
};

class LastWeekResultsCountry final : public LastWeekResultsView {
public:
    void SetHeaderText(eng::Text* text) { _headerText = text; }
    void SetCodeCountryInfo(CodeCountryInfo info) { _codeCountryInfo = std::move(info); }
    eng::Text* HeaderText() const { return _headerText.Get(); }
    void SetValues(const LeaderboardItemDto& board) override;

private:
    eng::Ref<eng::Text> _headerText;
    CodeCountryInfo _codeCountryInfo;
};

class LastWeekResultsLeagues final : public LastWeekResultsView {
public:
    void SetHeaderText(eng::Text* text) { _headerText = text; }
    eng::Text* HeaderText() const { return _headerText.Get(); }
    void SetValues(const LeaderboardItemDto& board) override;

private:
    eng::Ref<eng::Text> _headerText;
};

}  // namespace carrom
