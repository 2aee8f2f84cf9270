#pragma once
#include <memory>

#include "foundation/game/PlayerDto.h"
#include "foundation/game/ProfileData.h"
#include "match/flow/ReelResult.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {

// Makes the opponent's profile for a match.
class IOpponentProfileCreator {
public:
    virtual ~IOpponentProfileCreator() = default;

    // A generated opponent near the player's level, in that league; without a reel result it draws
    // its own avatar and frame.
    virtual std::shared_ptr<ProfileData> CreateOpponentProfile(const ProfileData& playerProfile,
                                                               const LeagueInfo* leagueInfo,
                                                               const ReelResult* reelResult = nullptr) = 0;
    // A known player, from the server's record.
    virtual std::shared_ptr<ProfileData> CreateOpponentProfile(const PlayerDto& playerDto) = 0;
};

}  // namespace carrom
