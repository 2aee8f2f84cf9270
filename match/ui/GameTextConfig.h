#pragma once
#include <cstdint>
#include <string>

#include "match/flow/IGameFlowTextConfig.h"
#include "match/gameplay/IGameTextConfig.h"
#include "match/rules/FoulType.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// The texts of the match's messages: who begins, how the mode is won, fouls and the result.
class GameTextConfig final : public IGameTextConfig, public IGameFlowTextConfig {
public:
    std::string _youStartText;
    std::string _opponentStartsText;
    std::string _classicDescriptionText;
    // One placeholder, "{0}", for the points to win.
    std::string _freestyleDescriptionFormat;
    std::string _foulTitle;
    std::string _foulStrikerText;
    std::string _foulQueenBeforeText;
    std::string _winText;
    std::string _loseText;

    std::string FoulTitle() const override { return _foulTitle; }
    std::string ClassicDescriptionText() const override { return _classicDescriptionText; }

    std::string GetStartText(PlayerType playerStartType) const override;
    std::string GetFreestyleDescription(int32_t points) const override;
    // No foul has no text.
    std::string GetFoulText(FoulType foulType) const override;
    std::string GetWinnerText(PlayerType winnerType) const override;

    template <class V>
    void Fields(V& v) {
        v("_youStartText", _youStartText);
        v("_opponentStartsText", _opponentStartsText);
        v("_classicDescriptionText", _classicDescriptionText);
        v("_freestyleDescriptionFormat", _freestyleDescriptionFormat);
        v("_foulTitle", _foulTitle);
        v("_foulStrikerText", _foulStrikerText);
        v("_foulQueenBeforeText", _foulQueenBeforeText);
        v("_winText", _winText);
        v("_loseText", _loseText);
    }
};

}  // namespace carrom
