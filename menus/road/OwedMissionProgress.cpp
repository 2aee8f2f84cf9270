/*
 * Turns the match booked in the player's file into a win or loss event, handing the missions the
 * match number and a callback that posts it.
 */
#include "menus/road/OwedMissionProgress.h"

#include <string>

#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "menus/items/ItemDataProvider.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/missions/IMissionsSaveHandler.h"

namespace carrom {

void SettleOwedMissionProgress(const UserSaveFile& userSaveFile, IMissionsSaveHandler& missions, IEventBus& bus,
                               const ItemDataProvider* items, const RemoteGlobalConfig* config) {
    const UserData& data = userSaveFile.Data();
    // Zero or less means no match is booked.
    if (data.pendingMissionMatch <= 0) return;
    // The missions of playing with a striker or pieces of a rarity read the equipped ones' rarities.
    const ProfileData& profile = data.profile;
    const StrikerInventoryItem* striker = items ? items->GetStriker(profile.strikerSkin.Value()) : nullptr;
    auto puck = config ? config->GetPuckData(profile.puckSkin.Value()) : std::nullopt;
    // A null provider or config, or an item not found, leaves that rarity empty; the event can
    // still go out.
    const std::string strikerRarity = striker ? striker->Rarity : "", puckRarity = puck ? puck->Rarity : "";
    // Copied, so later changes to the player's file don't alter the event.
    const std::string league = data.pendingMissionLeague;
    const auto mode = static_cast<GameMode>(data.pendingMissionMode);
    const bool won = data.pendingMissionWon;
    // The callback captures locals by reference, so it must run before this function returns. The
    // pending number isn't cleared here: a second call passes the same one again.
    missions.ApplyMatchProgress(data.pendingMissionMatch, [&] {
        if (won)
            bus.Post(WinGameEventMessage(league, mode, strikerRarity, puckRarity));
        else
            bus.Post(LoseGameEventMessage(league, mode, strikerRarity, puckRarity));
    });
}

}  // namespace carrom
