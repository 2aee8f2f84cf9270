#pragma once

namespace carrom {

// Where a chest slot stands; saved as its number, so the values never move.
enum class ChestState {
    Open = 0,            // the timer has run out: the chest can be opened
    OpenWithAd = 1,      // the timer runs with less than one skip left: one rewarded video opens it
    StartUnlock = 2,     // locked, no timer runs anywhere: the timer can be started
    UnlockParallel = 3,  // locked, one other timer runs: a rewarded video starts this one too
    SkipHours = 4,       // the timer runs and video skips are offered
    Unlocking = 5,       // the timer runs, no skips
    Blocked = 6,         // locked and cannot be started now
    Empty = 7,           // no chest in the slot
};

// True for the states whose timer runs.
constexpr bool IsUnlocking(ChestState state) {
    return state == ChestState::OpenWithAd || state == ChestState::SkipHours || state == ChestState::Unlocking;
}

// True for the states a locked, not yet started chest is in.
constexpr bool IsLocked(ChestState state) {
    return state == ChestState::StartUnlock || state == ChestState::UnlockParallel || state == ChestState::Blocked;
}

}  // namespace carrom
