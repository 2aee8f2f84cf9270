#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/game/CurrencyType.h"
#include "framework/sound/AudioModel.h"
#include "menus/currency/BalancePanel.h"
#include "menus/look/MenuLook.h"

namespace eng {
class Scene;
}

namespace carrom {

class PopupController;

// What the main menu, the pre-match and the win scene are built from besides the menus' shared look.
namespace road_kit {

// Runs its action once the scene's objects have been given their services.
class StartHook final : public eng::Component {
public:
    void Set(std::function<void()> action) { _action = std::move(action); }

protected:
    void OnStart() override {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

// A sound of assets/sounds by recipe name, on the effects channel; none (and a warning) when it cannot
// be read.
std::shared_ptr<const AudioModel> Sound(const std::string& name);
void Play(const std::shared_ptr<const AudioModel>& sound);

// The scene's camera and its canvas, the whole screen in the menus' background colour.
eng::SceneObject& Canvas(eng::Scene& scene);
// The coins and gems the player is shown, across the top of the screen; the buy buttons are the
// plus marks.
BalancePanel& Balances(eng::SceneObject& canvas, eng::Vec2 position);
// The scene's popup controller with the game's popups and the conversion offer, on top of everything.
PopupController& Popups(eng::SceneObject& canvas);
// The popup templates these scenes add to the game's: the conversion offer and the level-up.
void RegisterTemplates();

}  // namespace road_kit
}  // namespace carrom
