#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace eng {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    uint32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

// The state machine that animators play: parameters, states and transitions of one layer, built by
// code and shared by every animator that plays it. Build it completely before handing it to animators.
//
//   auto controller = std::make_shared<eng::AnimatorController>();
//   controller->AddBool("Visible");
//   controller->AddState("Hidden").SetClip(fadeOut);   // the first state is the entry state
//   controller->AddState("Visible").SetClip(fadeIn);
//   controller->AddTransition("Hidden", "Visible").When("Visible", true).SetDuration(0.1f);
//   controller->AddTransition("Visible", "Hidden").When("Visible", false);
//
// States are named by their short name ("Visible") or their full path ("Base Layer.Visible").
class AnimatorController {
public:
    static constexpr std::string_view DefaultLayerName = "Base Layer";

    explicit AnimatorController(std::string layerName = std::string(DefaultLayerName));
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // Names are unique among parameters and among states (std::invalid_argument).
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorState& AddState(std::string name);
    AnimatorController& SetEntryState(std::string_view name);
    // Between states that exist (std::invalid_argument). Transitions of a state are tried in the order
    // they were added; any-state transitions are tried first.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    const std::string& LayerName() const { return _layerName; }
    int StateCount() const { return static_cast<int>(_states.size()); }
    const AnimatorState& State(int index) const { return _states.at(static_cast<size_t>(index)); }
    int EntryState() const { return _entry; }
    // The state whose full-path hash is `hash`, failing that the one whose short-name hash is; -1: none.
    int FindState(uint32_t hash) const;
    int FindState(std::string_view name) const;
    const std::deque<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }

    int ParameterCount() const { return static_cast<int>(_parameters.size()); }
    const AnimatorParameter& Parameter(int index) const { return _parameters.at(static_cast<size_t>(index)); }
    int FindParameter(std::string_view name) const;

private:
    int RequireState(std::string_view name) const;
    void AddParameter(std::string name, AnimatorParameterType type, bool defaultValue);

    std::string _layerName;
    std::vector<AnimatorParameter> _parameters;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorTransition> _anyState;
    int _entry = -1;
};

}  // namespace eng
