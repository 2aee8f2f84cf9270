/*
 * Builds opponent profiles in two ways: invented around the player's level, or copied from a known
 * player's record. The invented path settles the avatar and frame first, because the name is
 * chosen from the avatar, and then the level, because the skins are looked up by it. No profile is
 * kept between calls.
 */
#include "match/flow/ProfileCreatorConfig.h"

#include <algorithm>
#include <utility>

#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/extras/ListExtension.h"

namespace carrom {
namespace {

// The player's own uploaded picture stands in the catalogue's avatars too; it is never an opponent's.
constexpr const char* IdentityAvatarName = "IdentityAvatar";

}  // namespace

ProfileCreatorConfig::ProfileCreatorConfig(SkinNamesSource skinInfo,
                                           std::shared_ptr<const RemoteGlobalConfig> remoteGlobalConfig)
    : _skinInfo(std::move(skinInfo)), _remoteGlobalConfig(std::move(remoteGlobalConfig)) {}

std::shared_ptr<ProfileData> ProfileCreatorConfig::CreateOpponentProfile(const ProfileData& playerProfile,
                                                                         const LeagueInfo* leagueInfo,
                                                                         const ReelResult* reelResult) {
    // Declared outside the block because reelResult may point at it until the function returns.
    ReelResult drawn;
    if (!reelResult) {
        SkinNames names = _skinInfo ? _skinInfo() : SkinNames{};
        // Works on the copy the source returned, so the catalogue keeps its entry.
        std::erase(names.avatars, std::string(IdentityAvatarName));
        drawn.AvatarName = ListExtension::GetRandom(names.avatars);
        drawn.FrameName = ListExtension::GetRandom(names.frames);
        reelResult = &drawn;
    }

    auto profile = std::make_shared<ProfileData>();
    profile->name.SetValue(CreateName(reelResult->AvatarName, leagueInfo));
    // The floor matters for a beginner: level 1 with a draw of -1 would give 0 and becomes 1.
    const int level = std::max(1, playerProfile.level.Value() + _levelDifferenceRange.RandomInclusive());
    profile->level.SetValue(level);
    profile->avatarSkin.SetValue(reelResult->AvatarName);
    profile->frameSkin.SetValue(reelResult->FrameName);
    // Both lookups use the opponent's level, not the player's. Without the configuration the two
    // skins keep the new profile's initial values.
    if (_remoteGlobalConfig) {
        profile->strikerSkin.SetValue(ListExtension::GetRandom(_remoteGlobalConfig->GetAllStrikerSkinsBy(level)));
        std::vector<std::string> pucks = _remoteGlobalConfig->GetAllPuckSkinsBy(level);
        std::erase(pucks, playerProfile.puckSkin.Value());
        profile->puckSkin.SetValue(ListExtension::GetRandom(pucks));
    }
    return profile;
}

// Avatar and frame are not filled from the record, so they keep the new profile's initial values.
std::shared_ptr<ProfileData> ProfileCreatorConfig::CreateOpponentProfile(const PlayerDto& playerDto) {
    auto profile = std::make_shared<ProfileData>();
    profile->name.SetValue(playerDto.UserName);
    profile->level.SetValue(playerDto.Level);
    profile->strikerSkin.SetValue(playerDto.StrikerId);
    profile->puckSkin.SetValue(playerDto.PucksId);
    return profile;
}

std::string ProfileCreatorConfig::CreateName(const std::string& avatarName, const LeagueInfo* leagueInfo) const {
    // The avatar's name decides the list: "Female" may stand anywhere in it, "Male" only at its
    // start, and case counts.
    if (leagueInfo) {
        const auto& female = leagueInfo->FemaleNames();
        const auto& male = leagueInfo->MaleNames();
        if (avatarName.find("Female") != std::string::npos && !female.empty()) return ListExtension::GetRandom(female);
        if (avatarName.rfind("Male", 0) == 0 && !male.empty()) return ListExtension::GetRandom(male);
        // Any other avatar, or one whose names the league lacks, still sits across the table from a
        // person with a name.
        std::vector<std::string> names = male;
        names.insert(names.end(), female.begin(), female.end());
        if (!names.empty()) return ListExtension::GetRandom(names);
    }
    // A league without names.
    return _nameBase + "_" + std::to_string(_numberNameRange.RandomInclusive());
}

}  // namespace carrom
