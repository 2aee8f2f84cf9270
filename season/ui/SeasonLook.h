#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "menus/timers/TimerObject.h"

namespace carrom::season_look {

// The season's pictures, from assets/art/season.
std::shared_ptr<eng::Sprite> PuckSign();
std::shared_ptr<eng::Sprite> ListSign();
// A lucky shot: the golden striker of the lucky-shot table.
std::shared_ptr<eng::Sprite> LuckyShot();
std::shared_ptr<eng::Sprite> CompleteMark();
std::shared_ptr<eng::Sprite> Chest();
// The season's emblem: the season screen's icon, and the sign of season points.
std::shared_ptr<eng::Sprite> SeasonIcon();
// A mission point, what fills the missions chest.
std::shared_ptr<eng::Sprite> MissionPoint();
// The background of a premium reward of the code `type` ("Coins", "Gems", ...).
std::shared_ptr<eng::Sprite> PremiumBackground(const std::string& type);
// The chests' own picture of a kind ("Bronze", "Silver", "Gold"); the bronze one for any other.
std::shared_ptr<eng::Sprite> ChestOf(const std::string& type);

// A progress bar from 0 to 1: a dark track with a green fill, centred at `position`.
eng::Slider& Bar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size);
// An image of `sprite` kept at its aspect.
eng::SceneObject& Picture(eng::SceneObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                          eng::Vec2 position, eng::Vec2 size);

// A clipped list that scrolls vertically, its rows laid out from the top at their own sizes.
eng::ScrollView& VerticalList(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                              float spacing);
// The same scrolling sideways, its cells laid out from the left.
eng::ScrollView& HorizontalList(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                float spacing);
// A countdown written as "<description> 01h 05m 09s" into a label of its own.
TimerObject& Countdown(eng::SceneObject& object, const std::string& description, float fontSize, eng::Color color,
                       eng::Vec2 position, eng::Vec2 size);
// The same for the season's end, which reads "Season ended" once it has run out.
TimerObject& SeasonCountdown(eng::SceneObject& object, const std::string& description, float fontSize, eng::Color color,
                             eng::Vec2 position, eng::Vec2 size);

}  // namespace carrom::season_look
