#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/ui/Image.h"

namespace carrom::leaderboard_screens {

// Width of a player's row on the boards and in the other player lists.
inline constexpr float RowWidth = 1000;

// The rich-text sheet of rewards: sprite 0 is the gem, sprite 1 the coin.
std::shared_ptr<eng::InlineSpriteSet> CurrencySprites();
// A picture that keeps its proportions inside its box.
eng::Image& Picture(eng::SceneObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size);

// The leaderboard screen (loaded on first open) and the two weekly popups, as an editor would hold them.
void RegisterTemplates(eng::AssetCatalog& catalog);

// The home page's way to the boards, in the row above the tab bar beside the login button. With the game
// server on, "Leaderboards" shows last week's country result (whose button opens the boards) and
// "Friends week" the hand-made sample of a friend passed on the friends board; with it off there is no
// board to show, and "Leaderboards" says so.
void AddToHome(eng::SceneObject& home, bool serverIsEnabled);

}  // namespace carrom::leaderboard_screens
