/*
 * Steps the tweens of one engine from a hook in the frame's tween phase. New tweens wait in a
 * second list; Sweep moves them into the stepped list and drops those that have ended or that a
 * sequence has taken over. Update sweeps before and after its pass, so the pass itself never sees
 * its list grow.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/tween/TweenNode.h"

namespace eng {

TweenRunner::TweenRunner(Engine& engine) : _engine(engine) {
    _hook = _engine.AddHook(FramePhase::Tweens, [this] { Update(); });
}

TweenRunner::~TweenRunner() {
    // The hook captures this runner, so it goes before the lists are emptied.
    _engine.RemoveHook(_hook);
    // The run is over: nothing a tween would call back into exists any more.
    auto all = std::move(_active);
    all.insert(all.end(), _added.begin(), _added.end());
    _added.clear();
    for (auto& tween : all) tween->EndQuietly();
}

TweenRunner& TweenRunner::Current() {
    return Engine::Current().Service<TweenRunner>();
}

void TweenRunner::Add(std::shared_ptr<TweenNode> tween) {
    if (tween) _added.push_back(std::move(tween));
}

size_t TweenRunner::ActiveCount() const {
    auto counts = [](const std::shared_ptr<TweenNode>& t) { return t->IsActive() && !t->IsNested(); };
    return std::count_if(_active.begin(), _active.end(), counts) + std::count_if(_added.begin(), _added.end(), counts);
}

void TweenRunner::KillAll(bool complete) {
    // Works on a copy, so tweens added while Kill runs neither upset the loop nor get killed by
    // it.
    auto all = _active;
    all.insert(all.end(), _added.begin(), _added.end());
    for (auto& tween : all)
        if (!tween->IsNested()) tween->Kill(complete);
}

void TweenRunner::Update() {
    Sweep();
    const FrameTime& time = _engine.Time();
    const double gameDelta = time.deltaTime;
    const double realDelta = time.unscaledDeltaTime;
    // Tweens made from here on go to `_added` and start next frame.
    for (size_t i = 0; i < _active.size(); ++i) {
        // This reference keeps the tween alive for its whole step.
        std::shared_ptr<TweenNode> tween = _active[i];
        if (tween->HasEnded() || tween->IsNested()) continue;
        // The link is checked before the clock, so a dead or killing link ends the tween even at
        // time scale 0.
        switch (tween->CheckLink()) {
            case TweenNode::LinkState::Dead:
                tween->EndQuietly();
                continue;
            case TweenNode::LinkState::Kill:
                tween->Kill(false);
                continue;
            case TweenNode::LinkState::Hold:
                continue;
            case TweenNode::LinkState::Run:
                break;
        }
        const double delta = tween->UsesUnscaledTime() ? realDelta : gameDelta;
        // A stopped clock (time scale 0) freezes game-time tweens entirely, their first step included.
        if (delta <= 0) continue;
        tween->Advance(delta);
    }
    Sweep();
}

void TweenRunner::Sweep() {
    auto gone = [](const std::shared_ptr<TweenNode>& t) { return t->HasEnded() || t->IsNested(); };
    std::erase_if(_active, gone);
    // A tween nested before its first sweep never reaches the stepped list; its sequence drives
    // it.
    std::erase_if(_added, gone);
    _active.insert(_active.end(), std::make_move_iterator(_added.begin()), std::make_move_iterator(_added.end()));
    _added.clear();
}

}  // namespace eng
