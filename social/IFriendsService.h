#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/Event.h"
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
    // A gift waiting in the inbox is accepted once, whoever asks: a second ask while the first waits for
    // its answer gets that answer and sends nothing more. The server's yes books the gift's coins, and
    // they are saved with the gift's leaving the inbox in one write, whatever the screens do meanwhile.
    // False, and nothing sent, when no gift from that player waits.
    virtual eng::Task<bool> AcceptGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    // The acceptance, then (only when it was accepted) a gift back. True when the gift was accepted: a
    // gift back that fails leaves the booked coins booked and is told in a toast.
    virtual eng::Task<bool> AcceptAndReturnGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) = 0;
    virtual eng::Task<bool> AcceptAllAsync(eng::CancellationToken ct) = 0;
    // Raised after accepted gifts were booked and saved, with their coins. While anyone listens, the coins
    // are held back from the shown balance (UserSaveFile's pending part) for the listener to count up;
    // with no listener they show at once.
    virtual eng::Event<int>& GiftsCredited() = 0;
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
