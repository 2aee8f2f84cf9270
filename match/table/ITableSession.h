#pragma once
#include <memory>
#include <string>

#include "match/table/ArrangementData.h"

namespace eng {
class Sprite;
class Template;
}  // namespace eng

namespace carrom {

// What the board reads of the match's session data and its league.
class ITableSession {
public:
    virtual ~ITableSession() = default;

    // The league's prize for the winner, in coins.
    virtual int CoinsWin() const = 0;
    // One of the league's table pictures for the session's game mode; none when it has none.
    virtual std::shared_ptr<eng::Sprite> GetTableSprite() const = 0;
    // The first of the league's arrangement templates of that name, or null.
    virtual const eng::Template* GetArrangement(const std::string& id) const = 0;
    // The arrangement drawn for this match.
    virtual const ArrangementData& GetArrangementData() const = 0;
};

}  // namespace carrom
