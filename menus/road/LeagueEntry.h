#pragma once
#include "engine/tasks/Task.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"
#include "match/opponent/GameMode.h"
#include "season/leagues/LeagueInfo.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

// Whether the player may play a match of `league` now, asked as the league screen asks it: the level the
// league needs (its lock popup tells a player below it), then its entry fee, which the purchase controller
// covers with a gems-to-coins offer, or the shop (`withShop`), when the coins are short. The fee itself
// is taken by the pre-match. Without a purchase controller, short coins are short. Borrowed: the
// controller and the popups belong to the asking scene and outlive the question.
eng::Task<bool> CanEnterLeague(const LeagueInfo& league, GameMode mode, const UserSaveFile& userSaveFile,
                               InGamePurchaseController* purchases, PopupController* popups, bool withShop);

}  // namespace carrom
