#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reactive/ReactiveProperty.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/ItemStatus.h"
#include "foundation/game/OwedChest.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/ProfileData.h"
#include "foundation/game/UserDataKeys.h"
#include "foundation/game/UserStats.h"
#include "foundation/game/Winning.h"
#include "foundation/save/date/DateTimeSave.h"

namespace carrom {

// The player's main save: profile, balances, statistics, inventory, avatars, friends lists and the
// lucky-shot, free-coins and offer deadlines. The member order is the file's member order.
struct UserData {
    ProfileData profile;
    bool firstLaunch = true;
    int levelCache = 1;
    eng::ReactiveProperty<int> xpAmount{0};
    eng::ReactiveProperty<int> coinsAmount{0};
    eng::ReactiveProperty<int> gemsAmount{0};
    UserStats Stats;
    std::vector<std::string> inventoryPurchases;
    std::vector<std::string> equipedPurchases{"StrikerDefault", "PuckDefaultBlack", "PuckDefaultWhite"};
    std::vector<ItemStatus> itemStatuses{
        {"StrikerDefault", 1, 0}, {"PuckDefaultWhite", 1, 0}, {"PuckDefaultBlack", 1, 0}};
    std::vector<ItemStatus> powerStatuses{{"PowerDefault", 1, 0}, {"Power0", 0, 0}};
    std::vector<std::string> availableAvatars{UserDataKeys::AvatarDefault, UserDataKeys::IdentityAvatar,
                                              UserDataKeys::MaleAvatar0,   UserDataKeys::MaleAvatar1,
                                              UserDataKeys::MaleAvatar2,   UserDataKeys::FemaleAvatar0,
                                              UserDataKeys::FemaleAvatar1};
    std::vector<PlayerDto> friends;
    std::vector<PlayerDto> suggestedFriends;
    std::vector<PlayerDto> inbox;
    DateTimeSave freeLuckyShotDate;
    int luckyShotsPlayed = 0;
    int premiumShotsAmount = 0;
    DateTimeSave freeCoinsDate;
    DateTimeSave LastOfferShow;
    bool completeTutorial = false;
    // The chest a won match is owed: the league it was won in and the match's number (the count of
    // games played after it). Saved with the prize, so a chest the slots have not yet been offered is
    // never lost; the chests save keeps the number of the last match it took one for, so none is doubled.
    std::string pendingChestLeague;
    int pendingChestMatch = 0;
    // The season points the last match is owed and that match's number, booked with it like its chest;
    // the battle-pass file keeps the number of the last match whose points it took.
    int pendingSeasonPoints = 0;
    int pendingSeasonMatch = 0;
    // What the last match owes the missions, booked with it like its points: the match's number, won or
    // lost, the league's title and the game mode. The missions file keeps the number of the last match
    // it took (MissionsData::LastMatchProgress). 0: nothing booked (files from before the booking).
    int pendingMissionMatch = 0;
    bool pendingMissionWon = false;
    std::string pendingMissionLeague;
    int pendingMissionMode = 0;
    // Store transactions whose goods this save holds (see UserSaveGrantedPurchases).
    std::vector<std::string> grantedPurchases;
    // The numbers of the latest chests whose rewards this save holds (ChestSave::Number), so that a
    // chest whose slot was not yet emptied when the game ended is not given again.
    std::vector<int64_t> openedChests;
    // The grants of the other files whose goods this save holds, by key (see UserSaveFile::HoldsGrant).
    std::vector<std::string> settledGrants;
    // Chests paid for and not yet given, oldest first: the next start gives them.
    std::vector<OwedChest> owedChests;
    // Friends whose gift's acceptance was asked of the server and whose answer this save has not taken
    // (the game ended, or the answer was lost): the next list of friends settles each, crediting the
    // gift when the server no longer has it waiting.
    std::vector<std::string> giftsBeingAccepted;
    // Login rewards granted and not yet in the balance: booked with the identity's key in settledGrants
    // in one write, and credited once the server's copy of the account has been applied, so that copy
    // cannot take them back (see UserSaveFile::OweLoginReward).
    std::vector<CurrencyData> owedLoginRewards;
    // Filled by the server synchronisation; never written to the file.
    std::vector<Winning> GoldWeeklyWinnings;

    template <class V>
    void Fields(V& v) {
        v("profile", profile);
        v("firstLaunch", firstLaunch);
        v("levelCache", levelCache);
        v("xpAmount", xpAmount);
        v("coinsAmount", coinsAmount);
        v("gemsAmount", gemsAmount);
        v("Stats", Stats);
        v("inventoryPurchases", inventoryPurchases);
        v("equipedPurchases", equipedPurchases);
        v("itemStatuses", itemStatuses);
        v("powerStatuses", powerStatuses);
        v("availableAvatars", availableAvatars);
        v("friends", friends);
        v("suggestedFriends", suggestedFriends);
        v("inbox", inbox);
        v("freeLuckyShotDate", freeLuckyShotDate);
        v("luckyShotsPlayed", luckyShotsPlayed);
        v("premiumShotsAmount", premiumShotsAmount);
        v("freeCoinsDate", freeCoinsDate);
        v("LastOfferShow", LastOfferShow);
        v("completeTutorial", completeTutorial);
        v("pendingChestLeague", pendingChestLeague);
        v("pendingChestMatch", pendingChestMatch);
        v("grantedPurchases", grantedPurchases);
        v("openedChests", openedChests);
        v("pendingSeasonPoints", pendingSeasonPoints);
        v("pendingSeasonMatch", pendingSeasonMatch);
        v("settledGrants", settledGrants);
        v("pendingMissionMatch", pendingMissionMatch);
        v("pendingMissionWon", pendingMissionWon);
        v("pendingMissionLeague", pendingMissionLeague);
        v("pendingMissionMode", pendingMissionMode);
        v("owedChests", owedChests);
        v("giftsBeingAccepted", giftsBeingAccepted);
        v("owedLoginRewards", owedLoginRewards);
    }
};

}  // namespace carrom
