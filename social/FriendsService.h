#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TimeSpan.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "foundation/log/ILogger.h"
#include "server/IAuthenticatedServerCommunicator.h"
#include "social/IFriendsService.h"

namespace carrom {

// The one writer of the save's friends, suggestions and inbox. Each change is made once the server
// has answered with a record, on the record found again by its user id at that moment, and saved. The
// server paths and the gift span are those that stood when it was made. A retrieve that fails keeps
// the lists as they were; one that succeeds keeps the later of the stored and the answered gift stamps.
// One request of a kind runs per player at a time (accept, accept and return, send): a second ask joins
// the running one. A list asked for before a gift was booked may still hold it when it comes: such a
// gift is left out, so that it is never booked twice.
class FriendsService final : public IFriendsService {
public:
    // Shows a short friend toast; empty: toasts go to the log only.
    using Toast = std::function<void(const std::string& text)>;

    FriendsService(std::shared_ptr<UserSaveFile> userSaveFile,
                   std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, Toast toast = {});
    static std::shared_ptr<FriendsService> Create(eng::Resolver& resolver);

    eng::Task<> RetrieveFriendsAsync(eng::CancellationToken ct) override;
    eng::Task<bool> AddFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> RemoveFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> AcceptFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> RejectFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> ChallengeAsync(std::string name, std::string league, int gameMode) override;
    eng::Task<bool> SendGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> RequestGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> AcceptGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> AcceptAndReturnGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) override;
    eng::Task<bool> AcceptAllAsync(eng::CancellationToken ct) override;
    eng::Event<int>& GiftsCredited() override { return _giftsCredited; }
    std::vector<PlayerDto*> PlayersToSendGift() override;
    std::vector<PlayerDto*> PlayerToRequestGift() override;
    std::vector<PlayerDto*> GetFriends(const std::string& search) override;
    std::vector<PlayerDto*> GetInbox() override;
    bool HasMutualFriends() const override;
    bool CanSendGifts() override { return !PlayersToSendGift().empty(); }
    bool CanRequestGifts() override { return !PlayerToRequestGift().empty(); }
    bool HasInbox() const override;
    int InboxFriends() const override;
    int InboxGifts() const override;
    bool IsFriendsRetrieved() const override { return _isFriendsRetrieved; }
    eng::Task<std::optional<GlobalSearchResponse>> MakeSearchRequestAsync(std::string searchInput,
                                                                          eng::CancellationToken ct) override;

private:
    enum class Log { Message, FullText };
    // The POST of one player's FriendDto: true when answered with a record; failures logged.
    eng::Task<bool> PostFriendAsync(const std::string& path, const std::string& userId, eng::CancellationToken ct,
                                    Log log);
    bool IsPastGiftSpan(eng::DateTime stamp) const;
    // The accepted gift of `userId`: its coins, its leaving the inbox and the request stamp, one save.
    void BookGift(const std::string& userId);
    eng::Task<bool> SendGiftOnceAsync(PlayerDto playerDto, eng::CancellationToken ct);
    using Running = std::map<std::string, eng::CompletionSource<bool>>;
    static void KeepLaterStamps(const std::vector<PlayerDto>& stored, std::vector<PlayerDto>& answered);
    void ShowToast(const std::string& text);
    std::vector<PlayerDto>& Friends() { return _userSaveFile->Data().friends; }
    std::vector<PlayerDto>& Inbox() { return _userSaveFile->Data().inbox; }

    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::shared_ptr<IAuthenticatedServerCommunicator> _serverCommunicator;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    ServerCommunicatorConfig _serverConfig;
    Toast _toast;
    eng::TimeSpan _giftSpan;
    bool _isFriendsRetrieved = false;
    Running _accepting, _returning, _sending;
    // Per player, the number of the latest booking of their gift; a list asked for before it is stale.
    std::map<std::string, uint64_t> _booked;
    uint64_t _bookings = 0;
    eng::Event<int> _giftsCredited;
    PlayerDto _separator;
};

}  // namespace carrom
