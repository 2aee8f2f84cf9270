/*
 * Names the kinds of progress that MissionsEngine posts and mission slots are matched by. A
 * constant can be renamed freely, but changing its string stops it matching missions stored with
 * the old one.
 */
#pragma once

namespace carrom {

// The mission types, each spelled as its own name. "Undefined" as a progress description matches any
// slot of the type.
struct MissionKeys {
    static constexpr const char* Undefined = "Undefined";
    // Sent with 1 for a win and -1 for a loss, which breaks an unfinished streak.
    static constexpr const char* WinInRow = "WinInRow";
    static constexpr const char* SpendGems = "SpendGems";
    static constexpr const char* SpendCoins = "SpendCoins";
    static constexpr const char* EquipPuck = "EquipPuck";
    static constexpr const char* EquipStriker = "EquipStriker";
    static constexpr const char* UpgradeStriker = "UpgradeStriker";
    static constexpr const char* CollectStrikerPieces = "CollectStrikerPieces";
    static constexpr const char* CollectPuckPieces = "CollectPuckPieces";
    static constexpr const char* PotPuck = "PotPuck";
    static constexpr const char* PotAndCoverQueen = "PotAndCoverQueen";
    static constexpr const char* PlayLuckyShot = "PlayLuckyShot";
    static constexpr const char* LevelUp = "LevelUp";
    static constexpr const char* WatchAd = "WatchAd";
    static constexpr const char* WinGame = "WinGame";
    // Described by the league name of the won match.
    static constexpr const char* WinInRoom = "WinInRoom";
    // Described by the puck's rarity; freestyle matches don't report it.
    static constexpr const char* PlayWithPuck = "PlayWithPuck";
    static constexpr const char* PlayWithStriker = "PlayWithStriker";
};

}  // namespace carrom
