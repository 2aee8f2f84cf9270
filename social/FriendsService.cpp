/*
 * Keeps the friends, suggestions and inbox of the save file in step with the server. Actions that
 * go to the server post first and change the local lists only after a yes, looking the record up
 * again by user id because the lists may have changed during the wait. RetrieveFriendsAsync
 * replaces all three lists, merges in what only this device knows and settles gift acceptances
 * whose answer was lost. Gift calls for a user already being served join the running one through a
 * map per operation, and BookGift is the one place where a gift's coins are credited.
 */
#include "social/FriendsService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/log/LogManager.h"
#include "social/notifications/FriendsInfoPopup.h"
#include "social/notifications/FriendsNotificationsEngine.h"

namespace carrom {
namespace {

// Gives the first match or null. The pointer goes into the vector, so it is void once the list
// grows, shrinks or is replaced, and must not be kept across a co_await.
PlayerDto* FindById(std::vector<PlayerDto>& list, const std::string& userId) {
    for (auto& record : list)
        if (record.UserId == userId) return &record;
    return nullptr;
}

// Removes the first match only; the result lets callers skip the save when nothing changed.
bool RemoveById(std::vector<PlayerDto>& list, const std::string& userId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const PlayerDto& r) { return r.UserId == userId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for the negative values a
    // plain char can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone ends here; going on would call substr with npos, which throws.
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    // For " ann " begin is 1 and end is 3, so three characters are kept.
    return text.substr(begin, end - begin + 1);
}

// One URL path segment: everything but the unreserved characters is percent-escaped.
std::string EscapeSegment(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            // The high and the low half of the byte each pick one digit: a space, 0x20, becomes
            // "%20" and the byte 0xC3 becomes "%C3". An unsigned c keeps both indexes within 0 to
            // 15.
            escaped += hex[c >> 4];
            escaped += hex[c & 15];
        }
    }
    return escaped;
}

eng::DateTime UtcNow() {
    return eng::Clock::UtcNow().WithKind(eng::DateTimeKind::Utc);
}

// SendGift is left out: it stands for a gift this player is asked to send, not for one that waits
// to be accepted.
bool IsGift(PlayerState state) {
    return state == PlayerState::AcceptGift || state == PlayerState::AcceptAndReturnGift;
}

// Checks the state as well as the id, since the same user can also have a request in the inbox and
// FindById would return whichever comes first.
PlayerDto* FindGift(std::vector<PlayerDto>& inbox, const std::string& userId) {
    for (auto& record : inbox)
        if (record.UserId == userId && IsGift(record.PlayerState)) return &record;
    return nullptr;
}

}  // namespace

// The config is read through the member, because the parameter has been moved from by then.
// Members are initialized in the order the class declares them, so _remoteGlobalConfig must stay
// declared before _serverConfig and _giftSpan.
FriendsService::FriendsService(std::shared_ptr<UserSaveFile> userSaveFile,
                               std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                               std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig, Toast toast)
    : _logger(LogManager::Current().GetLogger(typeid(FriendsService))),
      _userSaveFile(std::move(userSaveFile)),
      _serverCommunicator(std::move(serverCommunicator)),
      _remoteGlobalConfig(std::move(remoteGlobalConfig)),
      _serverConfig(_remoteGlobalConfig->Data().ServerCommunicatorConfig),
      _toast(std::move(toast)),
      _giftSpan(eng::TimeSpan::FromHours(_remoteGlobalConfig->Data().FriendsConfig.GiftSpanHours)) {
    _separator.HasContent = false;
}

std::shared_ptr<FriendsService> FriendsService::Create(eng::Resolver& resolver) {
    Toast toast;
    // The notifications engine is optional: without it the toast stays empty and ShowToast writes
    // to the log instead.
    if (auto notifications = resolver.TryGet<FriendsNotificationsEngine>()) {
        toast = [notifications](const std::string& text) {
            eng::Forget(notifications->ShowNotificationAsync<FriendsInfoPopup, std::string>(text));
        };
    }
    return std::make_shared<FriendsService>(resolver.Get<UserSaveFile>(),
                                            resolver.Get<IAuthenticatedServerCommunicator>(),
                                            resolver.Get<RemoteGlobalConfig>(), std::move(toast));
}

bool FriendsService::IsPastGiftSpan(eng::DateTime stamp) const {
    // The comparison is strict: with a span of 24 hours, a stamp exactly 24 hours old is still
    // cooling down. A stamp ahead of the clock gives a negative difference and so is not past
    // either.
    return (UtcNow() - eng::DateTime(stamp.Ticks(), eng::DateTimeKind::Utc)) > _giftSpan;
}

void FriendsService::ShowToast(const std::string& text) {
    if (_toast)
        _toast(text);
    else
        _logger->Info(text);
}

// The order of the steps matters: booked gifts are filtered out, later stamps are carried over
// from the old lists, only then are the lists replaced, and the inbox states are worked out from
// the merged stamps. Unanswered acceptances come last, as they are judged by the new inbox.
eng::Task<> FriendsService::RetrieveFriendsAsync(eng::CancellationToken ct) {
    // Gifts booked after this point may still be in the answer, which the server may have made first.
    const uint64_t asked = _bookings;
    FriendsResponse response;
    try {
        auto get = _serverCommunicator->GetAsync<FriendsResponse>(_serverConfig.RetrieveFriendsPath, ct);
        auto answer = co_await std::move(get);
        // An answer of null is no list at all: treated as a failure, not as three lists to keep.
        if (!answer) throw std::runtime_error("The friends were answered with nothing");
        response = std::move(*answer);
    } catch (const std::exception& e) {
        // The lists the player last saw stay: an outage must not wipe the friends and their cool-downs.
        _isFriendsRetrieved = false;
        _logger->Error(eng::ExceptionText(e));
        co_return;
    }
    _isFriendsRetrieved = true;
    UserSaveFile::SaveBatch batch(*_userSaveFile);
    // If asked was 4 and a gift was booked during the wait, its number is 5, and the record in
    // this answer is dropped as stale; otherwise the same gift could be accepted again. A number
    // of 4 or less means the booking came before the request, so a gift listed now counts as
    // another one.
    std::erase_if(response.Inbox, [&](const PlayerDto& record) {
        auto booked = _booked.find(record.UserId);
        return IsGift(record.PlayerState) && booked != _booked.end() && booked->second > asked;
    });
    UserData& user = _userSaveFile->Data();
    KeepLaterStamps(user.friends, response.Friends);
    KeepLaterStamps(user.inbox, response.Inbox);
    user.friends = std::move(response.Friends);
    user.suggestedFriends = std::move(response.SuggestedFriends);
    user.inbox = std::move(response.Inbox);
    // Fits the states to the gift cool-down: a gift can be returned only when the span since
    // LastSentGift is over, and a wish for a gift is hidden until then. With a span of 24 hours
    // and a gift sent 5 hours ago, AcceptAndReturnGift becomes AcceptGift and SendGift becomes
    // Hidden.
    for (auto& record : user.inbox) {
        bool past = IsPastGiftSpan(record.LastSentGift);
        if (record.PlayerState == PlayerState::AcceptGift && past)
            record.PlayerState = PlayerState::AcceptAndReturnGift;
        else if (record.PlayerState == PlayerState::SendGift && !past)
            record.PlayerState = PlayerState::Hidden;
        else if (record.PlayerState == PlayerState::AcceptAndReturnGift && !past)
            record.PlayerState = PlayerState::AcceptGift;
    }
    // Acceptances asked earlier whose answer never came (none is running now): a gift the server no
    // longer has waiting was booked by it, one still waiting was not.
    std::vector<std::string> unanswered;
    // Collected into a list of its own because both branches below erase from giftsBeingAccepted,
    // which would break a loop running over it. Ids still in _accepting are left to
    // AcceptGiftAsync, which books them itself.
    for (const std::string& id : user.giftsBeingAccepted)
        if (!_accepting.contains(id)) unanswered.push_back(id);
    for (const std::string& id : unanswered) {
        if (FindGift(user.inbox, id))
            std::erase(user.giftsBeingAccepted, id);
        else
            BookGift(id);
    }
    _userSaveFile->Save();
}

void FriendsService::KeepLaterStamps(const std::vector<PlayerDto>& stored, std::vector<PlayerDto>& answered) {
    // The gift stamps are the player's own doing; a server that does not send them back must not
    // reopen a cool-down.
    for (auto& record : answered) {
        // Takes the later of the two stamps, each on its own: a stored 10:00 against an answered
        // 08:00 stays 10:00. Only the first stored record of the user counts, and a user with none
        // keeps the server's stamps.
        for (const auto& old : stored) {
            if (old.UserId != record.UserId) continue;
            if (old.LastSentGift.Ticks() > record.LastSentGift.Ticks()) record.LastSentGift = old.LastSentGift;
            if (old.LastRequestedForGift.Ticks() > record.LastRequestedForGift.Ticks())
                record.LastRequestedForGift = old.LastRequestedForGift;
            break;
        }
    }
}

// Turns every outcome into a bool: true only for an answer with a value, false for an empty one or
// a std::exception, which is logged here so that callers need no try. The path and id are
// references, so the caller must keep them alive until the task ends; the callers here await it at
// once.
eng::Task<bool> FriendsService::PostFriendAsync(const std::string& path, const std::string& userId,
                                                eng::CancellationToken ct, Log log) {
    try {
        FriendDto body{userId};
        auto request = _serverCommunicator->PostAsync<FriendDto, FriendDto>(path, std::move(body), ct);
        auto answer = co_await std::move(request);
        co_return answer.has_value();
    } catch (const std::exception& e) {
        _logger->Error(log == Log::Message ? std::string(e.what()) : eng::ExceptionText(e));
    }
    co_return false;
}

eng::Task<bool> FriendsService::AddFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.AddFriendPath, playerDto.UserId, ct, Log::Message);
    // False can also mean that the call was cancelled after the server's yes; the local lists are
    // then left as they were.
    if (!accepted || ct.IsCancellationRequested()) co_return false;
    auto& friends = Friends();
    bool known = std::any_of(friends.begin(), friends.end(),
                             [&](const PlayerDto& r) { return r.UserName == playerDto.UserName; });
    // Someone already in the list counts as success, but without a toast or a save. The match is
    // by user name, while the removal below goes by id.
    if (known) co_return true;
    RemoveById(_userSaveFile->Data().suggestedFriends, playerDto.UserId);
    _userSaveFile->Save();
    ShowToast("Request sent to " + playerDto.UserName + ".");
    co_return true;
}

eng::Task<bool> FriendsService::AcceptFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.AddFriendPath, playerDto.UserId, ct, Log::FullText);
    if (!accepted || ct.IsCancellationRequested()) co_return false;
    if (PlayerDto* record = FindById(Inbox(), playerDto.UserId)) {
        // Copied before the removal, since record points into the very vector that RemoveById
        // shifts.
        PlayerDto moved = *record;
        RemoveById(Inbox(), playerDto.UserId);
        moved.PlayerState = PlayerState::Friend;
        Friends().push_back(std::move(moved));
        _userSaveFile->Save();
    }
    co_return true;
}

// Differs from RejectFriendAsync only in the list it cleans: both post to the same path. Neither
// checks for cancellation after the yes, so the local list follows the server even then.
eng::Task<bool> FriendsService::RemoveFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.RemoveFriendPath, playerDto.UserId, ct, Log::FullText);
    if (!accepted) co_return false;
    if (RemoveById(Friends(), playerDto.UserId)) _userSaveFile->Save();
    co_return true;
}

eng::Task<bool> FriendsService::RejectFriendAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.RemoveFriendPath, playerDto.UserId, ct, Log::FullText);
    if (!accepted) co_return false;
    if (RemoveById(Inbox(), playerDto.UserId)) _userSaveFile->Save();
    co_return true;
}

eng::Task<bool> FriendsService::ChallengeAsync(std::string name, std::string /*league*/, int /*gameMode*/) {
    for (auto& record : Friends()) {
        if (record.UserName != name) continue;
        record.PlayerState = PlayerState::ChallengeSent;
        _userSaveFile->Save();
        ShowToast("Challenge was sent! Let's wait for " + name + " to reply.");
        break;
    }
    co_return true;
}

eng::Task<bool> FriendsService::SendGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    // A copy of its own, because playerDto is moved into the request before the id is needed again
    // to clear the entry.
    const std::string id = playerDto.UserId;
    if (auto running = _sending.find(id); running != _sending.end()) {
        // The task is taken out before the wait, as the running call erases its map entry when it
        // ends and the iterator is then void.
        eng::Task<bool> joined = running->second.Task();
        bool sent = co_await std::move(joined);
        co_return sent;
    }
    eng::CompletionSource<bool> answer;
    _sending.emplace(id, answer);
    bool sent = co_await SendGiftOnceAsync(std::move(playerDto), ct);
    // Cleared before the result is set, so a waiter that resumes and calls again starts a new
    // request instead of joining a finished one.
    _sending.erase(id);
    answer.TrySetResult(sent);
    co_return sent;
}

eng::Task<bool> FriendsService::SendGiftOnceAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.SendGiftPath, playerDto.UserId, ct, Log::Message);
    if (!accepted) co_return false;
    eng::DateTime now = UtcNow();
    // Starts the send cool-down, after which PlayersToSendGift offers this friend again.
    if (PlayerDto* record = FindById(Friends(), playerDto.UserId)) record->LastSentGift = now;
    auto& inbox = Inbox();
    // An AcceptGift record matches neither case and the search goes on: with AcceptGift and then
    // SendGift from one user, the second is the one erased. Breaking right after the erase keeps
    // the index from being used on the shifted list.
    for (size_t i = 0; i < inbox.size(); ++i) {
        if (inbox[i].UserId != playerDto.UserId) continue;
        if (inbox[i].PlayerState == PlayerState::SendGift) {
            inbox.erase(inbox.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        // This gift still waits to be accepted, so the record stays; the new stamp makes GetInbox
        // turn it into a plain AcceptGift.
        if (inbox[i].PlayerState == PlayerState::AcceptAndReturnGift) {
            inbox[i].LastSentGift = now;
            break;
        }
    }
    _userSaveFile->Save();
    co_return true;
}

eng::Task<bool> FriendsService::RequestGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    bool accepted = co_await PostFriendAsync(_serverConfig.RequestGiftPath, playerDto.UserId, ct, Log::FullText);
    if (!accepted) co_return false;
    eng::DateTime now = UtcNow();
    // Starts the request cool-down read by PlayerToRequestGift. It is stamped only after the yes,
    // so a failed request can be tried again at once.
    for (auto& record : Friends())
        if (record.UserId == playerDto.UserId) record.LastRequestedForGift = now;
    RemoveById(Inbox(), playerDto.UserId);
    _userSaveFile->Save();
    co_return true;
}

eng::Task<bool> FriendsService::AcceptGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    const std::string id = playerDto.UserId;
    // Has to come before the inbox check: a list retrieved meanwhile may have dropped the gift,
    // and a second caller would then get false although the running acceptance succeeds.
    if (auto running = _accepting.find(id); running != _accepting.end()) {
        eng::Task<bool> joined = running->second.Task();
        bool accepted = co_await std::move(joined);
        co_return accepted;
    }
    // Only a gift that waits is asked for; once booked it has left the inbox, so it is never asked twice.
    if (!FindGift(Inbox(), id)) co_return false;
    eng::CompletionSource<bool> answer;
    _accepting.emplace(id, answer);
    // Written down before it is asked: the server may book it and the answer never reach this save.
    auto& asked = _userSaveFile->Data().giftsBeingAccepted;
    // The id may still be there from an earlier try that got no answer, so it is added once only.
    if (std::find(asked.begin(), asked.end(), id) == asked.end()) {
        asked.push_back(id);
        _userSaveFile->Save();
    }
    // A false covers both a refusal and a lost answer, so the id stays in giftsBeingAccepted and
    // the next successful RetrieveFriendsAsync decides.
    bool accepted = co_await PostFriendAsync(_serverConfig.AcceptGiftPath, id, ct, Log::FullText);
    // Booked on the server's yes, even when a list answered meanwhile has already dropped the record.
    if (accepted) BookGift(id);
    // The entry is kept until the booking is done; otherwise a RetrieveFriendsAsync ending during
    // the request could take the id for an unanswered one and credit the same gift twice.
    _accepting.erase(id);
    answer.TrySetResult(accepted);
    co_return accepted;
}

// Applies all local effects of one accepted gift. It does not demand that the record still exists,
// so it credits on every call and the callers must see to it that a gift is booked once.
void FriendsService::BookGift(const std::string& userId) {
    // A negative amount in the config counts as 0: the gift is still booked, but the balance is
    // not touched.
    const int amount = std::max(0, _remoteGlobalConfig->Data().FriendsConfig.GiftAmount);
    // Counted up before it is stored, so the first booking gets 1 and is greater than the 0 a
    // retrieval begun earlier has noted.
    _booked[userId] = ++_bookings;
    {
        UserSaveFile::SaveBatch batch(*_userSaveFile);
        auto& inbox = Inbox();
        // The pointer's distance from the start of the data is its index, 2 for the third record,
        // which gives the iterator that erase needs.
        if (PlayerDto* gift = FindGift(inbox, userId)) inbox.erase(inbox.begin() + (gift - inbox.data()));
        // The request stamp is saved too, so the request cool-down it starts outlives a restart.
        if (PlayerDto* record = FindById(Friends(), userId)) record->LastRequestedForGift = UtcNow();
        std::erase(_userSaveFile->Data().giftsBeingAccepted, userId);
        if (amount > 0) _userSaveFile->ChangeBalance(CurrencyType::Coins, amount, _giftsCredited.HandlerCount() > 0);
        _userSaveFile->Save();
    }
    // Raised after the batch has closed, so handlers run once the gift is out of the inbox and the
    // balance is changed. It is raised for an amount of 0 too.
    _giftsCredited.Raise(amount);
}

eng::Task<bool> FriendsService::AcceptAndReturnGiftAsync(PlayerDto playerDto, eng::CancellationToken ct) {
    const std::string id = playerDto.UserId;
    if (auto running = _returning.find(id); running != _returning.end()) {
        eng::Task<bool> joined = running->second.Task();
        bool accepted = co_await std::move(joined);
        co_return accepted;
    }
    eng::CompletionSource<bool> answer;
    _returning.emplace(id, answer);
    // The acceptance alone decides the result. The return gift is sent only after it, and if that
    // fails the coins stay credited and the player just gets a toast. Both inner calls join an
    // operation already running for this user.
    bool accepted = co_await AcceptGiftAsync(playerDto, ct);
    if (accepted) {
        bool sent = co_await SendGiftAsync(playerDto, ct);
        if (!sent) ShowToast("Your gift to " + playerDto.UserName + " could not be sent.");
    }
    _returning.erase(id);
    answer.TrySetResult(accepted);
    co_return accepted;
}

eng::Task<bool> FriendsService::AcceptAllAsync(eng::CancellationToken ct) {
    auto& inbox = Inbox();
    // False means there was nothing but hidden records; true means the operations have ended, not
    // that they succeeded, as their results are dropped below.
    bool any = std::any_of(inbox.begin(), inbox.end(),
                           [](const PlayerDto& r) { return r.PlayerState != PlayerState::Hidden; });
    if (!any) co_return false;
    std::vector<eng::Task<bool>> started;
    // Copies: each operation finds its record again when its own answer comes.
    std::vector<PlayerDto> records(inbox.rbegin(), inbox.rend());
    for (const auto& record : records) {
        switch (record.PlayerState) {
            case PlayerState::IncomingRequest:
                started.push_back(AcceptFriendAsync(record, ct));
                break;
            case PlayerState::AcceptGift:
                started.push_back(AcceptGiftAsync(record, ct));
                break;
            case PlayerState::SendGift:
                started.push_back(SendGiftAsync(record, ct));
                break;
            case PlayerState::AcceptAndReturnGift:
                started.push_back(AcceptAndReturnGiftAsync(record, ct));
                break;
            default:
                break;
        }
    }
    for (auto& task : started) co_await std::move(task);
    co_return true;
}

// The pointers lead into the saved friends and hold only until that list changes. Friends in
// another state, such as ChallengeSent, are left out.
std::vector<PlayerDto*> FriendsService::PlayersToSendGift() {
    std::vector<PlayerDto*> result;
    for (auto& record : Friends())
        if (record.PlayerState == PlayerState::Friend && IsPastGiftSpan(record.LastSentGift)) result.push_back(&record);
    return result;
}

std::vector<PlayerDto*> FriendsService::PlayerToRequestGift() {
    std::vector<PlayerDto*> result;
    for (auto& record : Friends())
        if (record.PlayerState == PlayerState::Friend && IsPastGiftSpan(record.LastRequestedForGift))
            result.push_back(&record);
    return result;
}

std::vector<PlayerDto*> FriendsService::GetFriends(const std::string& search) {
    std::vector<PlayerDto*> result;
    // A search of blanks alone counts as no search and lists all friends; any other text is
    // compared as typed, spaces included, without regard to case.
    std::string needle = Lower(Trim(search).empty() ? std::string() : search);
    for (auto& record : Friends())
        if (needle.empty() || Lower(record.UserName).find(needle) != std::string::npos) result.push_back(&record);
    auto& suggested = _userSaveFile->Data().suggestedFriends;
    if (!suggested.empty()) {
        // Built anew on each call, so changes made through an earlier pointer do not stay. The
        // suggestions follow it whatever the search text was.
        _separator = PlayerDto();
        _separator.HasContent = false;
        result.push_back(&_separator);
        for (auto& record : suggested) result.push_back(&record);
    }
    for (PlayerDto* record : result)
        if (record->PlayerState == PlayerState::Friend) record->CanAcceptGift = true;
    return result;
}

std::vector<PlayerDto*> FriendsService::GetInbox() {
    std::vector<PlayerDto*> result;
    for (auto& record : Inbox()) {
        // Worked out again on each call because time passes between retrievals: with a span of 24
        // hours, a gift from someone last sent one 23 hours ago shows as AcceptGift and two hours
        // later as AcceptAndReturnGift. Hidden records are not brought back here. The change is
        // made on the saved record, but no save is asked for.
        bool past = IsPastGiftSpan(record.LastSentGift);
        if (record.PlayerState == PlayerState::AcceptGift && past)
            record.PlayerState = PlayerState::AcceptAndReturnGift;
        else if (record.PlayerState == PlayerState::AcceptAndReturnGift && !past)
            record.PlayerState = PlayerState::AcceptGift;
        if (record.PlayerState != PlayerState::Hidden) result.push_back(&record);
    }
    return result;
}

bool FriendsService::HasMutualFriends() const {
    const auto& friends = _userSaveFile->Data().friends;
    return std::any_of(friends.begin(), friends.end(),
                       [](const PlayerDto& r) { return r.PlayerState == PlayerState::Friend; });
}

bool FriendsService::HasInbox() const {
    const auto& inbox = _userSaveFile->Data().inbox;
    return std::any_of(inbox.begin(), inbox.end(), [](const PlayerDto& r) {
        return r.PlayerState == PlayerState::IncomingRequest || r.PlayerState == PlayerState::AcceptGift ||
               r.PlayerState == PlayerState::SendGift || r.PlayerState == PlayerState::AcceptAndReturnGift;
    });
}

// Splits the states HasInbox looks at with InboxGifts: requests of either sort are counted here,
// waiting gifts there.
int FriendsService::InboxFriends() const {
    const auto& inbox = _userSaveFile->Data().inbox;
    return static_cast<int>(std::count_if(inbox.begin(), inbox.end(), [](const PlayerDto& r) {
        return r.PlayerState == PlayerState::IncomingRequest || r.PlayerState == PlayerState::SendGift;
    }));
}

int FriendsService::InboxGifts() const {
    const auto& inbox = _userSaveFile->Data().inbox;
    auto gifts = std::count_if(inbox.begin(), inbox.end(), [](const PlayerDto& r) {
        return r.PlayerState == PlayerState::AcceptGift || r.PlayerState == PlayerState::AcceptAndReturnGift;
    });
    // The result is a sum of coins, not a number of gifts: three waiting gifts of 50 give 150.
    return static_cast<int>(gifts) * _remoteGlobalConfig->Data().FriendsConfig.GiftAmount;
}

eng::Task<std::optional<GlobalSearchResponse>> FriendsService::MakeSearchRequestAsync(std::string searchInput,
                                                                                      eng::CancellationToken ct) {
    // Escaping keeps the input within one path segment: "a/b" is sent as "a%2Fb" instead of adding
    // a level to the path.
    std::string path = _serverConfig.GlobalSearchPath + "/" + EscapeSegment(Trim(searchInput));
    auto get = _serverCommunicator->GetAsync<GlobalSearchResponse>(path, ct);
    // Nothing is caught here, so unlike with PostFriendAsync a failed request reaches the caller
    // as an exception.
    auto answer = co_await std::move(get);
    co_return answer;
}

}  // namespace carrom
