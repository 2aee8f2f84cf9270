#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/extras/RangeInteger.h"
#include "match/flow/IOpponentProfileCreator.h"

namespace carrom {

class RemoteGlobalConfig;

// Makes the opponents' profiles: a name that fits the avatar (the league's female or male names, any of
// its names for another avatar, the base word and a number only without league names), a level near the player's, and
// skins that the configuration opens at that level, the pieces always differing from the player's.
class ProfileCreatorConfig final : public IOpponentProfileCreator {
public:
    // The avatar and frame names of the sprite catalogue, read when a profile is made (the catalogue
    // may gain the player's own picture after start-up).
    struct SkinNames {
        std::vector<std::string> avatars;
        std::vector<std::string> frames;
    };
    using SkinNamesSource = std::function<SkinNames()>;

    ProfileCreatorConfig(SkinNamesSource skinInfo, std::shared_ptr<const RemoteGlobalConfig> remoteGlobalConfig);

    std::string _nameBase = "Guest";
    RangeInteger _numberNameRange{1000, 999999};
    RangeInteger _levelDifferenceRange{-1, 1};

    std::shared_ptr<ProfileData> CreateOpponentProfile(const ProfileData& playerProfile, const LeagueInfo* leagueInfo,
                                                       const ReelResult* reelResult = nullptr) override;
    std::shared_ptr<ProfileData> CreateOpponentProfile(const PlayerDto& playerDto) override;

    std::string CreateName(const std::string& avatarName, const LeagueInfo* leagueInfo) const;

private:
    SkinNamesSource _skinInfo;
    std::shared_ptr<const RemoteGlobalConfig> _remoteGlobalConfig;
};

}  // namespace carrom
