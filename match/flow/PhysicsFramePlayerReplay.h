#pragma once
#include "engine/core/Ref.h"
#include "match/flow/IShotReplay.h"
#include "match/table/PhysicsFramePlayer.h"

namespace carrom {

// The board's frame player as the turn loop replays a shot through it.
class PhysicsFramePlayerReplay final : public IShotReplay {
public:
    explicit PhysicsFramePlayerReplay(PhysicsFramePlayer& player) : _player(&player) {}

    // A player that is gone with its scene replays nothing.
    eng::Task<> WaitPlay(PhysicsFramesData physicsFramesData, eng::CancellationToken ct) override {
        if (!_player) return eng::Task<>::CompletedTask();
        return _player->WaitPlay(std::move(physicsFramesData), ct);
    }

private:
    eng::Ref<PhysicsFramePlayer> _player;
};

}  // namespace carrom
