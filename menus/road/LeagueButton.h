#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/opponent/GameMode.h"

namespace carrom {

class LeagueInfo;

// One league card: icon, rules, fee, prize, experience, season points, players online; locked below
// the league's level.
class LeagueButton final : public eng::Component {
public:
    struct Parts {
        eng::Button* button = nullptr;
        eng::SceneObject* availableState = nullptr;
        eng::SceneObject* lockState = nullptr;
        eng::Text* rulesText = nullptr;
        eng::Text* entryFeeText = nullptr;
        eng::Text* prizeText = nullptr;
        eng::Text* playersOnlineText = nullptr;
        eng::Text* cpText = nullptr;
        eng::Text* expText = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }
    void SetInfo(std::shared_ptr<const LeagueInfo> info) { _info = std::move(info); }
    const std::shared_ptr<const LeagueInfo>& Info() const { return _info; }
    void Setup(GameMode gameMode, bool levelLock);

    eng::Event<std::shared_ptr<const LeagueInfo>> OnClick;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Parts _parts;
    std::shared_ptr<const LeagueInfo> _info;
    eng::ListenerId _listener = 0;
};

}  // namespace carrom
