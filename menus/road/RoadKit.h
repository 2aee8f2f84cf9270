#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/CurrencyType.h"
#include "framework/sound/AudioModel.h"
#include "menus/currency/BalancePanel.h"
#include "menus/look/MenuLook.h"

namespace eng {
class Container;
class Scene;
}  // namespace eng

namespace carrom {

class LeagueInfo;
class PopupController;
class SceneNavigator;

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

// What the menu scenes bind for their whole life: the back-button listener and the mission notices.
void BindSceneServices(eng::Container& container);
// The scene's camera and its canvas, the whole screen in the menus' background colour.
eng::SceneObject& Canvas(eng::Scene& scene);
// The coins and gems the player is shown, across the top of the screen; the buy buttons are the
// plus marks.
BalancePanel& Balances(eng::SceneObject& canvas, eng::Vec2 position);
// The scene's popup controller with the game's popups and the conversion offer, on top of everything.
PopupController& Popups(eng::SceneObject& canvas);
// The league's cup: its own icon, else the catalogue's cup of its name.
std::shared_ptr<eng::Sprite> LeagueIcon(const LeagueInfo& league);
// The kit's popup templates, where the project has not registered them: the game's popups, the name
// editor and the level-up. (The store's and the season's popups are registered by their own floors.)
void RegisterTemplates();
// A round button with an icon of the art folder.
eng::Button& IconButton(eng::SceneObject& parent, const std::string& name, const std::string& icon, eng::Vec2 position,
                        float size = 120);
// Starts the load of a scene through the project's navigator; nothing without one.
void Navigate(void (SceneNavigator::*move)());

}  // namespace road_kit
}  // namespace carrom
