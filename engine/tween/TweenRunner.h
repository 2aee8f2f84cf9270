#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class TweenNode;

// The per-engine clock of every tween that is not nested in a sequence. It advances them in the frame's
// tween phase, in the order they were made, by game time (or unscaled time, per tween); a frame without
// time (time scale 0) leaves game-time tweens exactly as they are. Nothing a tween does at its time 0
// happens inside the call that made it: it runs at the runner's next step. A tween made earlier in a
// frame takes that frame's whole delta at its first step; one made during the tween phase waits for the
// next frame.
class TweenRunner {
public:
    explicit TweenRunner(Engine& engine);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of the current engine, made on first use.
    static TweenRunner& Current();

    void Add(std::shared_ptr<TweenNode> tween);
    // Tweens that are neither ended nor nested.
    size_t ActiveCount() const;
    void KillAll(bool complete = false);

private:
    void Update();
    void Sweep();

    Engine& _engine;
    HookId _hook;
    std::vector<std::shared_ptr<TweenNode>> _active;
    std::vector<std::shared_ptr<TweenNode>> _added;
};

}  // namespace eng
