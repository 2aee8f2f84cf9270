/*
 * Gathers the settings of all the game's features into one structure that is filled from a JSON
 * document. Fields hands each section to a visitor under its document name, and sections with a
 * Fields of their own are walked the same way, down to single values. Services take their part
 * from here: the chest and sign-in services copy theirs when they are made, while the chest draw
 * looks up the leagues anew each time.
 */
#pragma once
#include <vector>

#include "foundation/game/AI.h"
#include "foundation/game/AdsConfig.h"
#include "foundation/game/BattlePassConfig.h"
#include "foundation/game/ChestsConfig.h"
#include "foundation/game/CommunicationSettings.h"
#include "foundation/game/Conversion.h"
#include "foundation/game/DailyReward.h"
#include "foundation/game/FacebookConfig.h"
#include "foundation/game/FriendsConfig.h"
#include "foundation/game/HourlyBonus.h"
#include "foundation/game/Inventory.h"
#include "foundation/game/League.h"
#include "foundation/game/Levels.h"
#include "foundation/game/LuckyShot.h"
#include "foundation/game/MissionsConfig.h"
#include "foundation/game/Offer.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "foundation/game/Shop.h"
#include "foundation/game/StartBalance.h"
#include "foundation/game/Support.h"
#include "foundation/game/TermsAndConditions.h"

namespace carrom {

// The whole game design in one document: the member names are the document's, and a member the
// document leaves out keeps what it had. Every section is always there, so a document without `AI`
// leaves the opponent on its built-in defaults.
struct GlobalConfig {
    // The type is written with `carrom::` because the member has the same name, which would
    // otherwise hide the type inside the struct. `League` or `Offer` need no prefix, as their
    // members are named differently.
    carrom::StartBalance StartBalance;
    carrom::Support Support;
    carrom::TermsAndConditions TermsAndConditions;
    carrom::FriendsConfig FriendsConfig;
    carrom::HourlyBonus HourlyBonus;
    std::vector<carrom::Conversion> Conversion;
    carrom::LuckyShot LuckyShot;
    // A chest kind can be drawn only if its `League` equals the `Title` of an entry here, so
    // renaming a league here alone takes its chests out of the draw.
    std::vector<League> Leagues;
    carrom::Levels Levels;
    std::vector<DailyReward> DailyRewards;
    carrom::Inventory Inventory;
    carrom::Shop Shop;
    carrom::AI AI;
    carrom::ServerCommunicatorConfig ServerCommunicatorConfig;
    carrom::FacebookConfig FacebookConfig;
    carrom::AdsConfig AdsConfig;
    carrom::MissionsConfig MissionsConfig;
    carrom::ChestsConfig ChestsConfig;
    carrom::BattlePassConfig BattlePassConfig;
    std::vector<Offer> Offers;
    carrom::CommunicationSettings CommunicationSettings;

    // A new member needs a line here too, or the visitor never sees it and it keeps its default.
    // The quoted names are the document's keys, so changing one stops existing documents from
    // filling that section.
    template <class V>
    void Fields(V& v) {
        v("StartBalance", StartBalance);
        v("Support", Support);
        v("TermsAndConditions", TermsAndConditions);
        v("FriendsConfig", FriendsConfig);
        v("HourlyBonus", HourlyBonus);
        v("Conversion", Conversion);
        v("LuckyShot", LuckyShot);
        v("Leagues", Leagues);
        v("Levels", Levels);
        v("DailyRewards", DailyRewards);
        v("Inventory", Inventory);
        v("Shop", Shop);
        v("AI", AI);
        v("ServerCommunicatorConfig", ServerCommunicatorConfig);
        v("FacebookConfig", FacebookConfig);
        v("AdsConfig", AdsConfig);
        v("MissionsConfig", MissionsConfig);
        v("ChestsConfig", ChestsConfig);
        v("BattlePassConfig", BattlePassConfig);
        v("Offers", Offers);
        v("CommunicationSettings", CommunicationSettings);
    }
};

}  // namespace carrom
