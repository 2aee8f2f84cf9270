/*
 * Carries the player's synced state as plain structs, each with a Fields template that hands a
 * visitor every member as a key and a reference. One Fields can thus serve both writing and
 * reading: the visitor either takes the value or assigns through the reference. The root document
 * holds its sections as optionals, and a visitor reaches the nested structs through their own
 * Fields. The chest and mission sections are filled by ChestsToWire and MissionsToWire and turned
 * back into save data by ApplyChests and ApplyMissions; the range checks are made there, not here.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "foundation/game/UserStats.h"

// The whole player state as the game server keeps it. Member names and their order are the wire's.
// Floats go as four-decimal strings and dates as ISO 8601 (with "Z" for the UTC deadlines, without for
// a deadline never set), both by the wire serializer.
namespace carrom::server {

struct ProfileData {
    int level = 0;
    // Never sent: the server gives it.
    std::optional<std::string> uniqueName;
    std::string name;
    std::string avatarSkin;
    std::string frameSkin;
    std::string strikerSkin;
    std::string puckSkin;
    std::string powerSkin;

    // Fields is not const, so even a visitor that only reads needs a mutable object. A new member
    // has to be added to this list too, or the visitor never sees it.
    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("uniqueName", uniqueName);
        v("name", name);
        v("avatarSkin", avatarSkin);
        v("frameSkin", frameSkin);
        v("strikerSkin", strikerSkin);
        v("puckSkin", puckSkin);
        v("powerSkin", powerSkin);
    }
};

// One shape for two lists of PlayerData, itemStatuses and powerStatuses, so a change here alters
// both.
struct ItemStatusDto {
    int ItemOrder = 0;
    std::string Name;
    int Level = 0;
    int Pieces = 0;

    template <class V>
    void Fields(V& v) {
        v("ItemOrder", ItemOrder);
        v("Name", Name);
        v("Level", Level);
        v("Pieces", Pieces);
    }
};

struct WinningDto {
    eng::DateTime Time;
    int Amount = 0;

    template <class V>
    void Fields(V& v) {
        v("Time", Time);
        v("Amount", Amount);
    }
};

struct PlayerData {
    // An optional keeps a profile that was not given apart from one with default values; the plain
    // numbers and flags below cannot tell a missing key from a 0 or false.
    std::optional<server::ProfileData> profile;
    bool firstLaunch = false;
    int xpAmount = 0;
    int coinsAmount = 0;
    int gemsAmount = 0;
    std::optional<UserStats> stats;
    std::vector<std::string> inventoryPurchases;
    std::vector<std::string> equippedPurchases;
    std::vector<ItemStatusDto> itemStatuses;
    std::vector<ItemStatusDto> powerStatuses;
    std::vector<std::string> availableAvatars;
    eng::DateTime freeLuckyShotDate;
    int luckyShotsPlayed = 0;
    int premiumShotsAmount = 0;
    eng::DateTime freeCoinsDate;
    bool completeTutorial = false;
    std::vector<WinningDto> goldWeeklyWinnings;

    template <class V>
    void Fields(V& v) {
        v("profile", profile);
        v("firstLaunch", firstLaunch);
        v("xpAmount", xpAmount);
        v("coinsAmount", coinsAmount);
        v("gemsAmount", gemsAmount);
        v("stats", stats);
        v("inventoryPurchases", inventoryPurchases);
        v("equippedPurchases", equippedPurchases);
        v("itemStatuses", itemStatuses);
        v("powerStatuses", powerStatuses);
        v("availableAvatars", availableAvatars);
        v("freeLuckyShotDate", freeLuckyShotDate);
        v("luckyShotsPlayed", luckyShotsPlayed);
        v("premiumShotsAmount", premiumShotsAmount);
        v("freeCoinsDate", freeCoinsDate);
        v("completeTutorial", completeTutorial);
        v("goldWeeklyWinnings", goldWeeklyWinnings);
    }
};

struct SettingsSyncData {
    bool sound = false;
    bool music = false;
    bool chatMessage = false;
    bool tapToPlaceStriker = false;
    bool showNotificationsWhilePlaying = false;

    template <class V>
    void Fields(V& v) {
        v("sound", sound);
        v("music", music);
        v("chatMessage", chatMessage);
        v("tapToPlaceStriker", tapToPlaceStriker);
        v("showNotificationsWhilePlaying", showNotificationsWhilePlaying);
    }
};

struct RewardDto {
    int RewardOrder = 0;
    // A raw 64-bit count of ticks, so unlike the eng::DateTime members it reaches the visitor as a
    // number.
    int64_t DateTicks = 0;
    int Coins = 0;
    int Gems = 0;
    bool Activated = false;
    bool Collected = false;

    template <class V>
    void Fields(V& v) {
        v("RewardOrder", RewardOrder);
        v("DateTicks", DateTicks);
        v("Coins", Coins);
        v("Gems", Gems);
        v("Activated", Activated);
        v("Collected", Collected);
    }
};

struct DailyRewardSyncData {
    std::vector<RewardDto> Rewards;

    template <class V>
    void Fields(V& v) {
        v("Rewards", Rewards);
    }
};

struct BattlePassRewardsData {
    int RewardLevel = 0;
    // Four separate flags, so collecting one reward of the level says nothing about the other
    // three.
    bool FirstFreeCollected = false;
    bool SecondFreeCollected = false;
    bool FirstPremiumCollected = false;
    bool SecondPremiumCollected = false;

    template <class V>
    void Fields(V& v) {
        v("RewardLevel", RewardLevel);
        v("FirstFreeCollected", FirstFreeCollected);
        v("SecondFreeCollected", SecondFreeCollected);
        v("FirstPremiumCollected", FirstPremiumCollected);
        v("SecondPremiumCollected", SecondPremiumCollected);
    }
};

struct BattlePassSyncData {
    std::string currentSeason;
    bool ownsBattlePass = false;
    int seasonPoints = 0;
    int currentStage = 0;
    eng::DateTime seasonEnd;
    std::vector<BattlePassRewardsData> battlePassRewards;

    template <class V>
    void Fields(V& v) {
        v("currentSeason", currentSeason);
        v("ownsBattlePass", ownsBattlePass);
        v("seasonPoints", seasonPoints);
        v("currentStage", currentStage);
        v("seasonEnd", seasonEnd);
        v("battlePassRewards", battlePassRewards);
    }
};

struct ChestDto {
    // ChestsToWire writes the slot's index here, 0 for the first; ApplyChests places chests by
    // their position in the list.
    int ChestOrder = 0;
    // A plain int rather than the enum, so that an unknown number can be held at all; ApplyChests
    // checks the range before it casts.
    int ChestState = 0;
    int AdsLeft = 0;
    eng::DateTime OpenTime;
    // When League and Type are both empty, ApplyChests looks up no kind and makes the slot Empty,
    // whatever its state says. One filled name is enough for a lookup.
    std::string League;
    std::string Type;

    template <class V>
    void Fields(V& v) {
        v("ChestOrder", ChestOrder);
        v("ChestState", ChestState);
        v("AdsLeft", AdsLeft);
        v("OpenTime", OpenTime);
        v("League", League);
        v("Type", Type);
    }
};

struct ChestsSyncData {
    std::vector<ChestDto> Chests;

    template <class V>
    void Fields(V& v) {
        v("Chests", Chests);
    }
};

// MissionsToWire fills this by position in a braced list, so the members must keep this order.
// Swapping Coins and Gems here alone would still compile, both being int, and would send 50 coins
// and 2 gems as 2 coins and 50 gems.
struct MissionDto {
    int MissionOrder = 0;
    std::string Icon;
    std::string Aim;
    std::string Description;
    std::string Type;
    int Count = 0;
    int Coins = 0;
    int Gems = 0;
    int MP = 0;
    int CP = 0;
    std::string TextParams;
    // ApplyMissions raises a negative progress to 0, while Count and the reward amounts are taken
    // as they come.
    int CurrentCount = 0;
    bool IsAvailable = false;

    template <class V>
    void Fields(V& v) {
        v("MissionOrder", MissionOrder);
        v("Icon", Icon);
        v("Aim", Aim);
        v("Description", Description);
        v("Type", Type);
        v("Count", Count);
        v("Coins", Coins);
        v("Gems", Gems);
        v("MP", MP);
        v("CP", CP);
        v("TextParams", TextParams);
        v("CurrentCount", CurrentCount);
        v("IsAvailable", IsAvailable);
    }
};

struct MissionsSyncData {
    std::string ChestLeague;
    std::string ChestType;
    int MissionPointsAmount = 0;
    int ExtraMissionPoints = 0;
    // Like the other counts of this section, raised to 0 by ApplyMissions when negative; the date
    // below is the reserve's deadline and goes through SetDeadline.
    int MissionsReserve = 0;
    eng::DateTime MissionsReserveUpdateTime;
    int ReplaceReserve = 0;
    eng::DateTime ReplaceReserveUpdateTime;
    std::vector<MissionDto> Missions;

    template <class V>
    void Fields(V& v) {
        v("ChestLeague", ChestLeague);
        v("ChestType", ChestType);
        v("MissionPointsAmount", MissionPointsAmount);
        v("ExtraMissionPoints", ExtraMissionPoints);
        v("MissionsReserve", MissionsReserve);
        v("MissionsReserveUpdateTime", MissionsReserveUpdateTime);
        v("ReplaceReserve", ReplaceReserve);
        v("ReplaceReserveUpdateTime", ReplaceReserveUpdateTime);
        v("Missions", Missions);
    }
};

}  // namespace carrom::server

namespace carrom {

// The one document of both exchanges; an answer's missing section stays empty.
struct UserSyncData {
    // An empty optional lets the receiver tell a section that was not given from one that holds
    // only zeros and empty lists.
    std::optional<server::PlayerData> PlayerData;
    std::optional<server::SettingsSyncData> Settings;
    std::optional<server::DailyRewardSyncData> DailyReward;
    std::optional<server::BattlePassSyncData> BattlePassData;
    std::optional<server::ChestsSyncData> ChestData;
    std::optional<server::MissionsSyncData> MissionsData;

    template <class V>
    void Fields(V& v) {
        v("PlayerData", PlayerData);
        v("Settings", Settings);
        v("DailyReward", DailyReward);
        v("BattlePassData", BattlePassData);
        v("ChestData", ChestData);
        v("MissionsData", MissionsData);
    }
};

}  // namespace carrom
