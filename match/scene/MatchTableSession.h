#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "match/table/ArrangementData.h"
#include "match/table/ITableSession.h"

namespace carrom {

class GameSessionData;

// The table's view of the session: the league's prize and table, and the arrangement templates the
// scene was built with. A session that names no arrangement plays the first template, as laid out.
class MatchTableSession final : public ITableSession {
public:
    MatchTableSession(std::shared_ptr<const GameSessionData> session, const std::vector<eng::Template>* templates,
                      std::vector<ArrangementData> layouts);

    int CoinsWin() const override;
    std::shared_ptr<eng::Sprite> GetTableSprite() const override { return nullptr; }
    const eng::Template* GetArrangement(const std::string& id) const override;
    const ArrangementData& GetArrangementData() const override;

private:
    std::shared_ptr<const GameSessionData> _session;
    const std::vector<eng::Template>* _templates;
    std::vector<ArrangementData> _layouts;
};

}  // namespace carrom
