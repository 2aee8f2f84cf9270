#pragma once
#include <string>
#include <utility>

#include "match/opponent/GameMode.h"
#include "season/events/GameEventMessage.h"

namespace carrom {

// What a finished match tells the missions: the league's title, the rule set and the rarities of the
// player's equipped striker and puck.
class MatchEventMessage : public GameEventMessage {
public:
    MatchEventMessage() = default;
    MatchEventMessage(std::string leagueName, carrom::GameMode gameMode, std::string strikerDescription,
                      std::string puckDescription)
        : _leagueName(std::move(leagueName)),
          _gameMode(gameMode),
          _strikerDescription(std::move(strikerDescription)),
          _puckDescription(std::move(puckDescription)) {}

    const std::string& LeagueName() const { return _leagueName; }
    carrom::GameMode GameMode() const { return _gameMode; }
    const std::string& StrikerDescription() const { return _strikerDescription; }
    const std::string& PuckDescription() const { return _puckDescription; }

private:
    std::string _leagueName;
    carrom::GameMode _gameMode = carrom::GameMode::Classic;
    std::string _strikerDescription;
    std::string _puckDescription;
};

}  // namespace carrom
