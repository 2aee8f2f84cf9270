/*
 * Picks the stored text for a start, a foul or a result and puts the points into the freestyle
 * description. Each call reads the fields as they are now and returns a new string.
 */
#include "match/ui/GameTextConfig.h"

#include "match/ui/TextFormat.h"

namespace carrom {

std::string GameTextConfig::GetStartText(PlayerType playerStartType) const {
    // Any type but Player gets the opponent's text.
    return playerStartType == PlayerType::Player ? _youStartText : _opponentStartsText;
}

std::string GameTextConfig::GetFreestyleDescription(int32_t points) const {
    return TextFormat::Apply(_freestyleDescriptionFormat, {std::to_string(points)});
}

std::string GameTextConfig::GetFoulText(FoulType foulType) const {
    switch (foulType) {
        case FoulType::Striker:
            return _foulStrikerText;
        case FoulType::LastBeforeQueen:
            return _foulQueenBeforeText;
        // Foul types without a text of their own give an empty string.
        default:
            return {};
    }
}

std::string GameTextConfig::GetWinnerText(PlayerType winnerType) const {
    return winnerType == PlayerType::Player ? _winText : _loseText;
}

}  // namespace carrom
