#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateHash.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {

// Plays an AnimatorController on its object. Evaluated once per frame in the animator phase, after the
// tweens and before the late update, while the component is enabled and its object active:
//   - a pending restart shows the entry state at time 0;
//   - otherwise time advances, and when no crossfade runs the first transition that holds is taken
//     (any-state transitions first, then the current state's in order), consuming its triggers;
//   - then the clips are sampled: during a crossfade, tracks of the same property are blended.
// Turning the component or its object off rewinds it: the next time it runs it starts from the entry
// state with every parameter at its default, as if it were new.
//
// One layer (0). Reading or writing a parameter that the controller lacks logs a warning and does
// nothing, and so does playing a state it lacks; the state waits of AnimatorWaits.h fail instead.
class Animator : public Component {
public:
    static uint32_t StringToHash(std::string_view name) { return StateHash(name); }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Starts the animator over on the new controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    int LayerCount() const { return 1; }
    // Whether the layer has a state with this full-path or short-name hash.
    bool HasState(int layer, uint32_t stateHash) const;
    // Switches to the state at once, without a transition, and shows its first frame now (a tween
    // motion starts at the tween runner's next step). On an inactive object the state shows when the
    // object next runs.
    void Play(std::string_view stateName, int layer = 0);
    void Play(uint32_t stateHash, int layer = 0);

    // During a crossfade the current state is still the source; the next one is the destination.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
    // Unscaled time keeps the animator running while the game's time scale is 0.
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled = true) { _unscaledTime = unscaled; }

    // One evaluation step of `deltaSeconds`; the frame loop calls it in the animator phase.
    void Evaluate(float deltaSeconds);

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds in the state at the animator's speed
        Tween tween;
        float tweenLength = 0;
        bool entered = false;
    };

    void Restart();
    void CheckLayer(int layer) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* action) const;
    std::string Describe() const;
    float MotionLength(const Playing& playing) const;
    AnimatorStateInfo Info(const Playing& playing) const;
    void Enter(Playing& playing);
    void Leave(Playing& playing);
    const AnimatorTransition* FindTransition() const;
    bool Holds(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Sample();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<bool> _values;
    Playing _current;
    Playing _next;
    bool _inTransition = false;
    float _transitionTime = 0;
    float _transitionDuration = 0;
    bool _fresh = true;  // the entry (or played) state has not been shown since the last restart
    float _speed = 1;
    bool _unscaledTime = false;
};

}  // namespace eng
