#pragma once

namespace carrom {

// A player record's relation to the local player; saves and the server carry the number.
enum class PlayerState : int {
    NonFriend = 0,
    OutgoingRequest = 1,
    IncomingRequest = 2,
    Friend = 3,
    AcceptGift = 4,
    SendGift = 5,
    AcceptAndReturnGift = 6,
    Remove = 7,
    ChallengeSent = 8,
    Hidden = 9,
};

}  // namespace carrom
