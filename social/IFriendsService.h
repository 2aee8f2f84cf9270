#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "social/FriendsWire.h"

namespace carrom {

// The friend graph: the save's friends, suggestions and inbox, changed through the game server. The
// lists handed out point at the save's own records, so a later change by the service shows through.
// Operations on one player answer true when the server answered with a record.
class IFriendsService {
public:
    virtual ~IFriendsService() = default;

    virtual eng::Task<> RetrieveFriendsAsync(eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AddFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> RemoveFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AcceptFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> RejectFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> ChallengeAsync(std::string name, std::string league, int gameMode) = 0;
    virtual eng::Task<bool> SendGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> RequestGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AcceptGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AcceptAndReturnGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AcceptAllAsync(eng::CancellationToken ct) = 0;
    virtual std::vector<PlayerDto*> PlayersToSendGift() = 0;
    virtual std::vector<PlayerDto*> PlayerToRequestGift() = 0;
    // Friends (filtered by name when `search` is not blank), then a separator record and every suggestion.
    // The separator is the one record not in the save; it lives until the next call.
    virtual std::vector<PlayerDto*> GetFriends(const std::string& search) = 0;
    virtual std::vector<PlayerDto*> GetInbox() = 0;
    virtual bool HasMutualFriends() const = 0;
    virtual bool CanSendGifts() = 0;
    virtual bool CanRequestGifts() = 0;
    virtual bool HasInbox() const = 0;
    virtual int InboxFriends() const = 0;
    virtual int InboxGifts() const = 0;
    virtual bool IsFriendsRetrieved() const = 0;
    virtual eng::Task<std::optional<GlobalSearchResponse>> MakeSearchRequestAsync(std::string searchInput,
                                                                                  eng::CancellationToken ct) = 0;
};

}  // namespace carrom
