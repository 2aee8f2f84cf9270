#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"

namespace animtest {

// A binary fraction, so that times add up exactly.
constexpr double kFrame = 1.0 / 64;

// A view's animator: "Hidden" (entry) and "Visible" switched by the bool "Visible" with a 0.125 s
// crossfade; the trigger "Run" leads from any state to "Run" at once, which falls back to "Hidden" when its
// one second is over.
inline std::shared_ptr<eng::AnimatorController> ViewController(float crossfade = 0.125f) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddBool("Visible").AddTrigger("Run");
    c->AddState("Hidden");
    c->AddState("Visible");
    c->AddState("Run");
    c->AddTransition("Hidden", "Visible").When("Visible", true).SetDuration(crossfade);
    c->AddTransition("Visible", "Hidden").When("Visible", false).SetDuration(crossfade);
    c->AddAnyStateTransition("Run").OnTrigger("Run");
    c->AddTransition("Run", "Hidden").SetExitTime(1);
    return c;
}

struct AnimatorRig {
    eng::Engine engine;
    eng::FramePump pump{engine, kFrame};

    // Already running: its first evaluation (showing the entry state) is behind it.
    eng::Animator& Make(std::string name = "view", float crossfade = 0.125f) {
        auto& animator =
            eng::SceneObject::Create(std::move(name)).AddComponent<eng::Animator>(ViewController(crossfade));
        pump.Frame();
        return animator;
    }
    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

inline std::string StateOf(const eng::Animator& animator) {
    auto info = animator.GetCurrentAnimatorStateInfo();
    const auto& c = animator.Controller();
    for (int i = 0; c && i < c->StateCount(); ++i)
        if (info.fullPathHash == c->State(i).FullPathHash()) return c->State(i).Name();
    return "<none>";
}

}  // namespace animtest
