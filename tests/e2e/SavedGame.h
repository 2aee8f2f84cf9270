/*
 * Turns the saves of one data folder into plain numbers that tests can compare before and after a
 * kill or a restart. The single entry point sets up a game run on the folder, reads each save in
 * turn by its bare name and fills one value object; nothing is written back here. A failure does
 * not escape as an exception: it stops the reading and leaves its text in the result, so callers
 * check the readable flag before they trust the numbers. A one-line text form serves the failure
 * messages.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Prefs.h"
#include "engine/json/JsonRead.h"
#include "foundation/save/local/FileIOHelper.h"
#include "tests/foundation/FoundationTestRun.h"

namespace carrom::e2e {

// What a data folder's saves hold, read as the game reads them (deciphered with the folder's device key)
// without touching them: the player's file, the chest slots, the missions, the battle pass, and the
// store's records in the stored preferences (deliveries in progress, purchases the desktop store has not
// been told are granted). `error` names what could not be read.
struct SavedGame {
    // Turns true only after the last record has been read. While it is false, the numbers may be a
    // mix of values already read and zeros.
    bool readable = false;
    std::string error;
    // The player's file.
    int coins = 0, gems = 0, xp = 0, played = 0, won = 0, pendingChestMatch = 0, pendingSeasonMatch = 0,
        pendingMissionMatch = 0;
    int owedChests = 0, openedChests = 0;
    int goldenShots = 0, luckyShotsPlayed = 0;
    bool freeShotSpent = false;
    // Ordered and comparable as a whole, so two snapshots can be checked for equal items with a
    // single ==.
    std::map<std::string, std::pair<int, int>> items;  // skin: level, pieces
    // The chest slots.
    int chests = 0, lastMatchChest = 0;
    // The battle pass and the missions.
    int seasonPoints = 0, lastMatchPoints = 0, missions = 0, missionProgress = 0, lastMatchProgress = 0;
    bool ownsPass = false;
    // The store's records.
    int pendingDeliveries = 0, unconfirmedPurchases = 0;

    static SavedGame Of(const std::filesystem::path& data) {
        SavedGame s;
        // Must stay alive for the whole reading: the loads below pass only a file name and the
        // preferences come from a current instance, so neither call names the folder itself.
        carrom::testing::GameRun run(data);
        // Set before each section, so that the catch below can tell which save was being read when
        // something threw.
        std::string reading;
        try {
            reading = "UserData";
            // Unlike the saves further down, this one has no branch for empty text: it is
            // required.
            auto user = eng::ReadJson(FileIOHelper::LoadDecryptedText("UserData"));
            s.coins = user.at("coinsAmount").at("value").get<int>();
            s.gems = user.at("gemsAmount").at("value").get<int>();
            s.xp = user.at("xpAmount").at("value").get<int>();
            s.played = user.at("Stats").at("gamePlayed").get<int>();
            s.won = user.at("Stats").at("gameWon").get<int>();
            // Members read with a default may be absent and then count as 0, while those read
            // through at() have to be there.
            s.pendingChestMatch = user.value("pendingChestMatch", 0);
            s.pendingSeasonMatch = user.value("pendingSeasonMatch", 0);
            s.pendingMissionMatch = user.value("pendingMissionMatch", 0);
            if (user.contains("owedChests")) s.owedChests = static_cast<int>(user.at("owedChests").size());
            if (user.contains("openedChests")) s.openedChests = static_cast<int>(user.at("openedChests").size());
            s.goldenShots = user.value("premiumShotsAmount", 0);
            s.luckyShotsPlayed = user.value("luckyShotsPlayed", 0);
            s.freeShotSpent =
                user.contains("freeLuckyShotDate") && user.at("freeLuckyShotDate").value("_value", int64_t{0}) != 0;
            for (const auto& item : user.at("itemStatuses"))
                s.items[item.at("Name").get<std::string>()] = {item.at("Level").get<int>(),
                                                               item.at("Pieces").get<int>()};

            reading = "ChestsSaveData";
            // Empty text skips the section and leaves its fields at zero, so a folder without
            // chest data still counts as readable.
            if (const std::string text = FileIOHelper::LoadDecryptedText("ChestsSaveData"); !text.empty()) {
                auto chests = eng::ReadJson(text);
                // A slot counts only when it holds non-null chest data and its state is not 7. Two
                // filled slots in states 1 and 7 therefore give one chest.
                for (const auto& slot : chests.at("ChestSaves"))
                    if (slot.contains("ChestData") && !slot.at("ChestData").is_null() &&
                        slot.at("ChestState").get<int>() != 7)
                        ++s.chests;
                s.lastMatchChest = chests.value("LastMatchChest", 0);
            }

            reading = "BattlePassData";
            if (const std::string text = FileIOHelper::LoadDecryptedText("BattlePassData"); !text.empty()) {
                auto pass = eng::ReadJson(text);
                s.seasonPoints = pass.at("SeasonPoints").at("value").get<int>();
                s.lastMatchPoints = pass.value("LastMatchPoints", 0);
                // The flag is accepted in two shapes, an object with a "value" member or a bare
                // boolean; when absent it stays false.
                if (pass.contains("ownsBattlePass"))
                    s.ownsPass = pass.at("ownsBattlePass").is_object() ? pass.at("ownsBattlePass").value("value", false)
                                                                       : pass.at("ownsBattlePass").get<bool>();
            }

            reading = "MissionsData";
            if (const std::string text = FileIOHelper::LoadDecryptedText("MissionsData"); !text.empty()) {
                auto missions = eng::ReadJson(text);
                s.lastMatchProgress = missions.value("LastMatchProgress", 0);
                for (const auto& mission : missions.at("Missions")) {
                    ++s.missions;
                    // Summed over all missions: counts of 2, 0 and 5 give 7, so a gain in one can
                    // hide a loss in another.
                    s.missionProgress += mission.at("CurrentCount").get<int>();
                }
            }

            reading = "Prefs.json";
            if (const std::string text = eng::Prefs::Current().GetString("StorePendingDelivery"); !text.empty())
                s.pendingDeliveries = static_cast<int>(eng::ReadJson(text).at("Entries").size());
            if (const std::string text = eng::Prefs::Current().GetString("DesktopStoreLedger"); !text.empty())
                s.unconfirmedPurchases = static_cast<int>(eng::ReadJson(text).at("entries").size());
            s.readable = true;
        } catch (const std::exception& e) {
            // The section's name comes first, as in "MissionsData: " followed by the exception's
            // text.
            s.error = reading + ": " + e.what();
        }
        return s;
    }
    // Covers a selection of the fields. Deliveries print as pending/unconfirmed, so "1/2" means
    // one pending delivery and two unconfirmed purchases.
    std::string Text() const {
        return "coins " + std::to_string(coins) + ", gems " + std::to_string(gems) + ", xp " + std::to_string(xp) +
               ", played " + std::to_string(played) + ", won " + std::to_string(won) + ", chests " +
               std::to_string(chests) + ", season points " + std::to_string(seasonPoints) + ", mission progress " +
               std::to_string(missionProgress) + ", owed chests " + std::to_string(owedChests) + ", deliveries " +
               std::to_string(pendingDeliveries) + "/" + std::to_string(unconfirmedPurchases);
    }
};

}  // namespace carrom::e2e
