#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/animations/BoolAnimator.h"
#include "match/opponent/GameMode.h"

namespace carrom {

class LeagueInfo;

// One league card: icon, rules, fee, prize, experience, season points, players online; locked below
// the league's level. Its rules panel, folded until asked for, tells how the chosen mode is played.
class LeagueButton final : public eng::Component {
public:
    static constexpr const char* DefaultRulesTextFormat = "Rules: {0} pieces";
    static constexpr const char* DefaultPriceTextFormat = "{0}<sprite=1>";
    static constexpr const char* DefaultExpTextFormat = "+ {0} EXP";
    static constexpr const char* DefaultBpTextFormat = "+ {0} BP";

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
        eng::SceneObject* carromRulesInfo = nullptr;
        eng::SceneObject* freestyleRulesInfo = nullptr;
        eng::Button* showRulesButton = nullptr;
        eng::Button* hideRulesButton = nullptr;
        BoolAnimator* animator = nullptr;
    };
    // Where a card's rules panel stands: it folds down from its top edge over that part of the card,
    // and the button that unfolds it stands at `showAt`.
    struct RulesLayout {
        eng::Vec2 centre;
        eng::Vec2 size;
        eng::Vec2 showAt;
    };
    // The rules panel and its buttons on `card`, into `parts`; the fee and prize texts (already in
    // `parts`) get the coin as their inline sprite 1.
    static void BuildRules(eng::SceneObject& card, Parts& parts, RulesLayout layout);

    void SetParts(Parts parts) { _parts = parts; }
    void SetInfo(std::shared_ptr<const LeagueInfo> info) { _info = std::move(info); }
    const std::shared_ptr<const LeagueInfo>& Info() const { return _info; }
    void SetRulesTextFormat(std::string format) { _rulesTextFormat = std::move(format); }
    void Setup(GameMode gameMode, bool levelLock);
    void HideRules();
    // Whether the rules panel is asked to be unfolded (it may still be on its way).
    bool RulesShown();

    eng::Event<std::shared_ptr<const LeagueInfo>> OnClick;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ShowRules();

    Parts _parts;
    std::shared_ptr<const LeagueInfo> _info;
    std::string _rulesTextFormat = DefaultRulesTextFormat;
    std::string _priceTextFormat = DefaultPriceTextFormat;
    std::string _expTextFormat = DefaultExpTextFormat;
    std::string _bpTextFormat = DefaultBpTextFormat;
    eng::ListenerId _listener = 0, _showListener = 0, _hideListener = 0;
};

}  // namespace carrom
