/*
 * Answers the table's questions from the match session, with fallbacks where the session has no
 * value. The layouts are owned here, while the templates are only pointed to and must outlive this
 * object.
 */
#include "match/scene/MatchTableSession.h"

#include "match/flow/GameSessionData.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {

MatchTableSession::MatchTableSession(std::shared_ptr<const GameSessionData> session,
                                     const std::vector<eng::Template>* templates, std::vector<ArrangementData> layouts,
                                     std::shared_ptr<eng::Sprite> defaultTable)
    : _session(std::move(session)),
      _templates(templates),
      _layouts(std::move(layouts)),
      _defaultTable(std::move(defaultTable)) {}

int MatchTableSession::CoinsWin() const {
    // Without a session or a league the prize is 0.
    return _session && _session->LeagueInfo() ? _session->LeagueInfo()->CoinsWin() : 0;
}

// The result points into the caller's vector, so it lasts only while that vector is unchanged.
// With duplicate keys the first wins; an unknown id gives null.
const eng::Template* MatchTableSession::GetArrangement(const std::string& id) const {
    if (!_templates) return nullptr;
    for (const auto& arrangement : *_templates)
        if (arrangement.Key() == id) return &arrangement;
    return nullptr;
}

const ArrangementData& MatchTableSession::GetArrangementData() const {
    // Static, so the returned reference stays valid after the call when there are no layouts
    // either.
    static const ArrangementData none;
    const auto& chosen = _session->GameStartData.arrangementData;
    if (chosen && !chosen->id.empty()) return *chosen;
    return _layouts.empty() ? none : _layouts.front();
}

}  // namespace carrom
