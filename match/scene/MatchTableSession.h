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
    // `defaultTable` is drawn while leagues bring no table picture of their own.
    MatchTableSession(std::shared_ptr<const GameSessionData> session, const std::vector<eng::Template>* templates,
                      std::vector<ArrangementData> layouts, std::shared_ptr<eng::Sprite> defaultTable = nullptr);

    int CoinsWin() const override;
    std::shared_ptr<eng::Sprite> GetTableSprite() const override { return _defaultTable; }
    const eng::Template* GetArrangement(const std::string& id) const override;
    const ArrangementData& GetArrangementData() const override;

private:
    std::shared_ptr<const GameSessionData> _session;
    const std::vector<eng::Template>* _templates;
    std::vector<ArrangementData> _layouts;
    std::shared_ptr<eng::Sprite> _defaultTable;
};

}  // namespace carrom
