#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"

namespace eng::test {

// A binary fraction, so that times add up exactly.
constexpr double kAnimFrame = 1.0 / 64;

// An engine with a pump and one float property ("alpha") that clips write.
class AnimatorFixture {
public:
    Engine engine;
    FramePump pump{engine, kAnimFrame};
    float alpha = -1;

    AnimationTrack Alpha(std::vector<Keyframe> keys) {
        return AnimationTrack("alpha", std::move(keys), [this](SceneObject&, float v) { alpha = v; });
    }
    std::shared_ptr<AnimationClip> AlphaClip(std::vector<Keyframe> keys, bool loop = false) {
        auto clip = std::make_shared<AnimationClip>();
        clip->Add(Alpha(std::move(keys))).SetLoop(loop);
        return clip;
    }

    // A popup's show and hide: "Hidden" (entry, alpha 0) and "Visible" (alpha 0 -> 1 in 0.5 s), switched
    // by the bool "Visible"; a trigger "Run" leads from either to "Run" (0.25 s), which goes back to
    // "Hidden" at its end.
    std::shared_ptr<AnimatorController> PopupController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Visible").AddTrigger("Run");
        c->AddState("Hidden").SetClip(AlphaClip({{0, 0}}));
        c->AddState("Visible").SetClip(AlphaClip({{0, 0}, {0.5f, 1}}));
        c->AddState("Run").SetClip(AlphaClip({{0, 0.5f}, {0.25f, 0.5f}}));
        c->AddTransition("Hidden", "Visible").When("Visible", true);
        c->AddTransition("Visible", "Hidden").When("Visible", false);
        c->AddAnyStateTransition("Run").OnTrigger("Run");
        c->AddTransition("Run", "Hidden").SetExitTime(1);
        return c;
    }

    Animator& Make(std::shared_ptr<const AnimatorController> controller, std::string name = "view") {
        return SceneObject::Create(std::move(name)).AddComponent<Animator>(std::move(controller));
    }

    // Frames for `seconds` of animation time.
    void Seconds(double seconds) { pump.Frames(static_cast<int>(seconds / kAnimFrame + 0.5)); }
};

// The short name of the animator's current state, for readable expectations.
inline std::string StateOf(const Animator& animator) {
    auto info = animator.GetCurrentAnimatorStateInfo();
    const auto& c = animator.Controller();
    for (int i = 0; c && i < c->StateCount(); ++i)
        if (info.fullPathHash == c->State(i).FullPathHash()) return c->State(i).Name();
    return "<none>";
}

}  // namespace eng::test
